# Golden runs of the match tool: "nation seed home away count hash" per row, the hash that of the last
# match's MatchResult. A run whose hash differs fails. A change that moves a hash on purpose records
# the new one here in the same commit and says why in its message.
set(TB_MATCH_RUNS
    "0 1 0 1 1 f6c40619f2f3fdd7"
    "0 2 5 17 1 88a880c69b56e1b6"
    "0 3 40 41 200 c03d3ca98e9b0ba0"
    "1 1 0 1 1 d98f965c0d6f71af"
    "1 7 20 30 200 06dd8d9db5386911")
