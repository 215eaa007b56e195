# Frames of the real program under the dummy drivers, taken by the "shot" lines of the scripts in
# golden/frames/: "SCRIPT SHOT HASH". Re-recorded only by a commit that changes layout or art and says
# why.
set(TB_GOLDEN_FRAMES
    "title title 57c49b247e3019f5"
    "title title-bar 31b6b2a8f89cce78"
    "title title-file 24634fdf2c3b9d19"
    "title title-quit 750f77cae2311707"
    "title title-kept f859859fd86f6b12")
