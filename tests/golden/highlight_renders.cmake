# Highlights-only play by the match tool (--engine 3d --highlights, halves of the match day's 5
# minutes): "nation seed home away step render result" per row, the render hash that of the analysis
# screen drawn at the simulation step (its RGB bytes), the result hash that of the match's
# MatchResult, which is the same as the headless 3D run of match_runs.cmake. A row moves only with a
# change of the screen's layout, art or drawing (the render) or of the match (both), in a commit that
# says why. In the second row's match a ball already in the net rises to the bar after a goal: its
# replays must still be its three goals and its four cards.
set(TB_HIGHLIGHT_RENDERS
    "0 1 0 1 6000 0cb7dd97036885d4 10da7ba8666369ac"
    "0 15 14 15 30000 2c08e075151f08c2 bee980379b806c82")
