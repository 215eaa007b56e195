# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 6de8d2b85a272419"
    "0 2 400 75f39e2ee8706789"
    "1 1 400 6b6e9aa6fb78459f"
    "1 2 400 6f03fc0cff851a7c")
