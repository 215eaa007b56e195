# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 daf22a39b273c3ab"
    "0 2 400 bf164d184b74ccd9"
    "1 1 400 5411fbd97d0a2887"
    "1 2 400 79d2f2d9cdd6a25e")
