# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 595f04e25d516b3d"
    "0 2 400 7af01debc788e3c9"
    "1 1 400 34f7d2ea1acd93d4"
    "1 2 400 430f0ed36e7eb3b1")
