# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 7550814c9b403ec6"
    "0 2 400 17afc3c5259e2202"
    "1 1 400 9b1a2213724d074c"
    "1 2 400 c20586bddf379f51")
