# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 cfa4e5dd62afd361"
    "0 2 400 fbcbc8102957e349"
    "1 1 400 5049e970f6fbc83d"
    "1 2 400 dcde36a1cca0f7b8")
