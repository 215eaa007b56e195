# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 b7e088dec0b214ab"
    "0 2 400 9be4c7418a933e13"
    "1 1 400 8fc8818dffc7da32"
    "1 2 400 1a1cefb132f6d4ff")
