# Golden runs of the match tool: "nation seed home away count hash" per row, the hash that of the last
# match's MatchResult. A run whose hash differs fails. A change that moves a hash on purpose records
# the new one here in the same commit and says why in its message.
set(TB_MATCH_RUNS
    "0 1 0 1 1 40c66981de40f138"
    "0 2 5 17 1 e8cc1fb9e425ce44"
    "0 3 40 41 200 2994bc3c48482e78"
    "1 1 0 1 1 0f4442a95b77ffa9"
    "1 7 20 30 200 0e6354e8e52060c2")
