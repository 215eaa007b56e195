# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 307008d85faa78f9"
    "0 2 400 ebf5eadc7f8f5d5b"
    "1 1 400 f468717b5df55d66"
    "1 2 400 4901c241bf07a7b1")
