# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 d7d4e76ac2dc6759"
    "0 2 400 f8c753ef0ec909e1"
    "1 1 400 0ba293f53f597965"
    "1 2 400 7d3a8b4964209d70")
