# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 7ebab61a64afd6cd"
    "0 2 400 16d7338868d0ba44"
    "1 1 400 8c3126815bcbbf14"
    "1 2 400 29ffb31de2bf63a5")
