# Frames of the real program under the dummy drivers, taken by the "shot" lines of the scripts in
# golden/frames/: "SCRIPT SHOT HASH". Re-recorded only by a commit that changes layout or art and says
# why.
set(TB_GOLDEN_FRAMES
    "title title cb72dc7a92e467a3"
    "title title-bar 3a8f0f868dbc407a"
    "title title-file 172ddeabe255b19b"
    "title title-quit 1dd4ba971f338c10"
    "title title-kept b7d1794340c2393c")
