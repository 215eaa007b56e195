# Golden runs of the match tool: "nation seed home away count hash" per row, the hash that of the last
# match's MatchResult. A run whose hash differs fails. A change that moves a hash on purpose records
# the new one here in the same commit and says why in its message.
set(TB_MATCH_RUNS
    "0 1 0 1 1 74d26d766227a2df"
    "0 2 5 17 1 9badff6d0871283e"
    "0 3 40 41 200 22e9ba0bb90cfa64"
    "1 1 0 1 1 a7aabfd2600da38d"
    "1 7 20 30 200 9e7930d1cd42e1ba")
