# Golden runs of the match tool: "nation seed home away count hash" per row, the hash that of the last
# match's MatchResult. A run whose hash differs fails. A change that moves a hash on purpose records
# the new one here in the same commit and says why in its message.
set(TB_MATCH_RUNS
    "0 1 0 1 1 f767f2900a63092d"
    "0 2 5 17 1 656f21c78c648425"
    "0 3 40 41 200 daa059fbae6efcbb"
    "1 1 0 1 1 b39fee76608b94b1"
    "1 7 20 30 200 3362e5ebc76a5a2e")
