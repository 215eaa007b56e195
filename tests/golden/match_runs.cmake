# Golden runs of the match tool: "engine nation seed home away count hash" per row, the engine "quiet",
# "watched" (the tool's --watched) or "3d" (its --engine 3d, halves of the match day's 5 minutes), the
# hash that of the last match's MatchResult. A run whose hash
# differs fails. A change that moves a hash on purpose records the new one here in the same commit and
# says why in its message.
set(TB_MATCH_RUNS
    "quiet 0 1 0 1 1 ee3b12df1b3d7f51"
    "quiet 0 2 5 17 1 247795ced224e1db"
    "quiet 0 3 40 41 200 15fb57233a5dddd8"
    "quiet 1 1 0 1 1 a3e31a31c5e0e80d"
    "quiet 1 7 20 30 200 f058e4c2b8cd4333"
    "watched 0 1 0 1 1 b78c03482c03ffd6"
    "watched 1 7 20 30 5 f744c8578d15ea4f"
    "3d 0 1 0 1 1 10da7ba8666369ac"
    "3d 0 3 40 41 20 a950258c36cc0a7e"
    "3d 1 7 20 30 5 51ae33db44d60f28")
