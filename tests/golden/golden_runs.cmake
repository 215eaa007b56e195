# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 be3338be020f99fe"
    "0 2 400 fed5eeb7e6302e90"
    "1 1 400 46825e21f89d7bb5"
    "1 2 400 459ef482f3ddb253")
