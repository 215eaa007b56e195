# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 e7daaa9b9217059b"
    "0 2 400 bb0898921af069c3"
    "1 1 400 0c12316ec5b32b72"
    "1 2 400 a1515a312027b9ef")
