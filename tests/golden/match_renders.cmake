# Frames of a 3D match drawn by the match tool under the full view (--engine 3d --render STEP FILE
# --view VIEW --size SIZE): "name nation seed home away step view size picture result" per row, the
# picture hash the tool's "render" line (the FNV-1a 64 of the frame's RGB bytes), the result hash the
# match's MatchResult hash (the headless match's, since the view never moves the match). The frames:
# the players lined up for the centre kick, open play, and a corner being taken. A row moves only
# with a change of the figures, their clips, kits or drawing, or of the stadium, in a commit that says
# why; the failing test leaves the picture in its work folder.
set(TB_MATCH_RENDERS
    "CentreKick 0 1 0 1 470 8 640x480 06148eb70f5ac846 10da7ba8666369ac"
    "OpenPlay 0 1 0 1 2500 8 640x480 bd589f05c846f49a 10da7ba8666369ac"
    "Corner 0 1 0 1 3120 8 640x480 cfe258b58fa6ad1e 10da7ba8666369ac"
    "OpenPlaySide 0 1 0 1 2500 6 1280x1024 41a34f8ae23d775f 10da7ba8666369ac"
)
