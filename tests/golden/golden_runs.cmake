# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 ff8fbf0ab597e51d"
    "0 2 400 18aef50ad99ff18f"
    "1 1 400 e967371785a1bce6"
    "1 2 400 a694acfe0e36cb5d")
