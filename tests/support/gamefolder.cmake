# A game folder of a test's own in WORK/game, which links the installation INSTALL's files: its saved
# games (an empty SaveData/) and its floppy (an empty floppy/) are its own.
function(tb_make_game_folder work install)
    file(REMOVE_RECURSE ${work})
    file(MAKE_DIRECTORY ${work}/game/SaveData ${work}/game/floppy)
    foreach(_entry pakfiles disc TB07.INI)
        if(EXISTS ${install}/${_entry})
            file(CREATE_LINK ${install}/${_entry} ${work}/game/${_entry} SYMBOLIC)
        endif()
    endforeach()
endfunction()
