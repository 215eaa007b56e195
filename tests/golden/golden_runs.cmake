# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 476ba7266dc67dd9"
    "0 2 400 50aac280404d10f2"
    "1 1 400 0bbb49ac50080450"
    "1 2 400 7ab3c2ed4244796f")
