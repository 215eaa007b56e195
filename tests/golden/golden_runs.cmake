# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 259e29c98dbf07f0"
    "0 2 400 e010f61c57fcd6d4"
    "1 1 400 8c5a6fcc172564a3"
    "1 2 400 2b9acf6322246350")
