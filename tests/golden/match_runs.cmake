# Golden runs of the match tool: "nation seed home away count hash" per row, the hash that of the last
# match's MatchResult. A run whose hash differs fails. A change that moves a hash on purpose records
# the new one here in the same commit and says why in its message.
set(TB_MATCH_RUNS
    "0 1 0 1 1 06c1344fd1dec6c4"
    "0 2 5 17 1 ae7e53496c25480e"
    "0 3 40 41 200 027a011bb6f42d9e"
    "1 1 0 1 1 26340ce9cc2f847e"
    "1 7 20 30 200 6922a8c745511e6e")
