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
    "spine results 21201d9d01399224"
    "spine slots 941f590e8a8bfc7a"
    "continue continue-slots 9ce7da9a7148d44e"
    "continue continue-office cfa8805f34a92595"
    "competitions comp-slots 04de0881455ee5cf"
    "competitions comp-office 5df96dd31c860de6"
    "competitions club-fixtures 2d828aa8a88324c2"
    "competitions league-table 3532abb4677f9d59"
    "competitions cup-run 088048f084ba1292"
    "competitions cup-screen 2d85207d63bce28f"
    "competitions champ-group bae14684618f79de"
    "competitions champ-knockout 415767eb29287dad"
    "competitions club-results 2a6c2e630463e94a")
