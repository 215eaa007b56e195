# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 c3a8155407c49b4b"
    "0 2 400 543dad1288205bf3"
    "1 1 400 702277a48b4c5592"
    "1 2 400 e2c63298469a7b5f")
