# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 3e653be08c1c715c"
    "0 2 400 3250a62faca6abc7"
    "1 1 400 8dac9d4bf761416c"
    "1 2 400 c3905e3ae5f0861d")
