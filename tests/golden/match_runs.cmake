# Golden runs of the match tool: "engine nation seed home away count hash" per row, the engine "quiet",
# "watched" (the tool's --watched) or "3d" (its --engine 3d, halves of the match day's 5 minutes), the
# hash that of the last match's MatchResult. A run whose hash
# differs fails. A change that moves a hash on purpose records the new one here in the same commit and
# says why in its message.
set(TB_MATCH_RUNS
    "quiet 0 1 0 1 1 6ca8a7d93f03f413"
    "quiet 0 2 5 17 1 87d8c7d5c617c4c2"
    "quiet 0 3 40 41 200 4c9ccbf9ee288f4d"
    "quiet 1 1 0 1 1 53f459c88ca72c93"
    "quiet 1 7 20 30 200 458dc84e72080075"
    "watched 0 1 0 1 1 15cf0136c72ca5cf"
    "watched 1 7 20 30 5 600a3c30fd637cef"
    "3d 0 1 0 1 1 7406fd0912733e62"
    "3d 0 3 40 41 20 540c092eb9d1243d"
    "3d 1 7 20 30 5 658c233dee95e849")
