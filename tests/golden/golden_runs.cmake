# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 a54007bf9d071a0f"
    "0 2 400 9aa14d294bf2f839"
    "1 1 400 d8c14cb40d6b803e"
    "1 2 400 f1f5675220a9841a")
