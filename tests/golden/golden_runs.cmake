# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 5cc0730c5dff12a6"
    "0 2 400 5ec06a75ada60011"
    "1 1 400 612f61246a107660"
    "1 2 400 fe29d2a438be4b67")
