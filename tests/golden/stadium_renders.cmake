# The empty stadium drawn by `mqdata render` at 640x480 from views 5, 6, 7 and 8 (the FNV-1a 64 of
# each picture's RGB bytes), for the grounds of three stand cases: every side at level 7, four
# different levels (universal corners), and north and east at level 2 with east being built. A row
# moves only with a change of the stadium's models, textures or drawing, in a commit that says why.
set(TB_STADIUM_RENDERS
    "7,7,7,7 1f936848a154da6a 40264c81c6fe3ac1 00aa28e68be2781f 1651e511dafdbbe4"
    "0,1,2,3 1f936848a154da6a 40264c81c6fe3ac1 5c75d7220a540741 a6765342b1604d2c"
    "2,2u,5,6 1f936848a154da6a 40264c81c6fe3ac1 188cf460aa72c35e 4afbc01b9f415d6c"
)
