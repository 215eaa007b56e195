# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 40628624012a60c1"
    "0 2 400 06185982e1b0ef11"
    "1 1 400 ddf60a2404fb0ac7"
    "1 2 400 02aaabb623681504")
