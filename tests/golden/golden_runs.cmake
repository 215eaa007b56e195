# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 a94f01e282a0e054"
    "0 2 400 c2cbfad0ceb9a3fd"
    "1 1 400 3d9ac689e6ad5bfe"
    "1 2 400 e3ad9e557bc604ab")
