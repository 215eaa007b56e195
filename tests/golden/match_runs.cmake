# Golden runs of the match tool: "engine nation seed home away count hash" per row, the engine "quiet"
# or "watched" (the tool's --watched), the hash that of the last match's MatchResult. A run whose hash
# differs fails. A change that moves a hash on purpose records the new one here in the same commit and
# says why in its message.
set(TB_MATCH_RUNS
    "quiet 0 1 0 1 1 f6c40619f2f3fdd7"
    "quiet 0 2 5 17 1 88a880c69b56e1b6"
    "quiet 0 3 40 41 200 c03d3ca98e9b0ba0"
    "quiet 1 1 0 1 1 d98f965c0d6f71af"
    "quiet 1 7 20 30 200 06dd8d9db5386911"
    "watched 0 1 0 1 1 432d0f7bae294224"
    "watched 1 7 20 30 5 ba1ba14335a4b655")
