# Golden runs of the season tool: "nation seed days hash" per row. A run whose closing hash differs
# fails. A change that moves a hash on purpose records the new one here in the same commit and says
# why in its message.
set(TB_GOLDEN_RUNS
    "0 1 400 94a621d016c015f2"
    "0 2 400 c5cb7c816ffb1493"
    "1 1 400 f194d0ab3417cc54"
    "1 2 400 581994d70b41ec67")
