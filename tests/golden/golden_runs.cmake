# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 45ac44a0b679f2e4"
    "0 2 400 08642e57c57eae53"
    "1 1 400 19507c23005ad4e9"
    "1 2 400 05af2f70090fc428")
