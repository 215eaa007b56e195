# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 6faf93d6834a932b"
    "0 2 400 b36a31183b89dc13"
    "1 1 400 b3354e04ee6249f4"
    "1 2 400 cfd581b38f9d80a3")
