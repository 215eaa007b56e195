# Frames of a 3D match drawn by the match tool under the full view (--engine 3d --render STEP FILE
# --view VIEW --size SIZE): "name nation seed home away step view size picture result" per row, the
# picture hash the tool's "render" line (the FNV-1a 64 of the frame's RGB bytes), the result hash the
# match's MatchResult hash (the headless match's, since the view never moves the match). The frames:
# the players lined up for the centre kick, open play, and a corner being taken. A row moves only
# with a change of the figures, their clips, kits or drawing, or of the stadium, in a commit that says
# why; the failing test leaves the picture in its work folder.
set(TB_MATCH_RENDERS
    "CentreKick 0 1 0 1 470 8 640x480 f2e845dca1b155cd 7406fd0912733e62"
    "OpenPlay 0 1 0 1 2500 8 640x480 2e48f3e3904f6439 7406fd0912733e62"
    "Corner 0 1 0 1 3120 8 640x480 ec218f2e290350f3 7406fd0912733e62"
    "OpenPlaySide 0 1 0 1 2500 6 1280x1024 0f7648f9993296c7 7406fd0912733e62"
)
