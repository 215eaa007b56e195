# Frames of a 3D match drawn by the match tool under the full view (--engine 3d --render STEP FILE
# --view VIEW --size SIZE): "name nation seed home away step view size picture result" per row, the
# picture hash the tool's "render" line (the FNV-1a 64 of the frame's RGB bytes), the result hash the
# match's MatchResult hash (the headless match's, since the view never moves the match). The frames:
# the players lined up for the centre kick, open play, and a corner being taken. A row moves only
# with a change of the figures, their clips, kits or drawing, or of the stadium, in a commit that says
# why; the failing test leaves the picture in its work folder.
set(TB_MATCH_RENDERS
    "CentreKick 0 1 0 1 470 8 640x480 f2e845dca1b155cd 2b8500eb9e07699d"
    "OpenPlay 0 1 0 1 3000 8 640x480 41acaa19b644cba7 2b8500eb9e07699d"
    "Corner 0 1 0 1 18040 8 640x480 3bf723a52a00a996 2b8500eb9e07699d"
    "OpenPlaySide 0 1 0 1 3000 6 1280x1024 c59576183c3fecf7 2b8500eb9e07699d"
)
