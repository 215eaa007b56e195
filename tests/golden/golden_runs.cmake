# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 5ab41e143f6080aa"
    "0 2 400 3dce64ad0b075d10"
    "1 1 400 b533358dfe354846"
    "1 2 400 cc480954ea415a8d")
