# Highlights-only play by the match tool (--engine 3d --highlights, halves of the match day's 5
# minutes): "nation seed home away step render result" per row, the render hash that of the analysis
# screen drawn at the simulation step (its RGB bytes), the result hash that of the match's
# MatchResult, which is the same as the headless 3D run of match_runs.cmake. A row moves only with a
# change of the screen's layout, art or drawing (the render) or of the match (both), in a commit that
# says why.
set(TB_HIGHLIGHT_RENDERS
    "0 1 0 1 6000 0cb7dd97036885d4 6e532d8434837ce3")
