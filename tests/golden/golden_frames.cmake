# Frames of the real program under the dummy drivers, taken by the "shot" lines of the scripts in
# golden/frames/: "SCRIPT SHOT HASH". Re-recorded only by a commit that changes layout or art and says
# why.
set(TB_GOLDEN_FRAMES
    "title title 57c49b247e3019f5"
    "title title-bar 31b6b2a8f89cce78"
    "title title-file 24634fdf2c3b9d19"
    "title title-quit 750f77cae2311707"
    "title title-kept f859859fd86f6b12"
    "spine nation 119eb450a416aa65"
    "spine select c66d67a75a77dcce"
    "spine contract ef914d3c1b0ce7a5"
    "spine name 3e26f32fc746743c"
    "spine office d52b27db8de80adf"
    "spine busy 12018fe9ac07248f"
    "spine results 1b568e8934100e74"
    "spine slots 941f590e8a8bfc7a"
    "continue continue-slots 9ce7da9a7148d44e"
    "continue continue-office cfa8805f34a92595"
    "competitions comp-slots 04de0881455ee5cf"
    "competitions comp-office 3b0e0cee3b7f6b10"
    "competitions club-fixtures ccf38d790766cb18"
    "competitions league-table 7a696a001e25f6ed"
    "competitions cup-run de7c2dfcda944aab"
    "competitions cup-screen 8ba7a5ca717a939a"
    "competitions champ-group 092a0c1ff7d546e5"
    "competitions champ-knockout 67336609842ae002"
    "competitions club-results c1766032b1a1003f")
