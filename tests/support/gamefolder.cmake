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

# The game folder in WORK/game continues the run of another test, whose WORK is AFTER: its saved games
# and floppy are copied in. That run's output.txt, written once it passed, must be there.
function(tb_continue_game_folder work after)
    if(NOT EXISTS ${after}/output.txt)
        message(FATAL_ERROR "${after} holds no passed run to continue")
    endif()
    foreach(_folder SaveData floppy)
        file(GLOB _files ${after}/game/${_folder}/*)
        if(_files)
            file(COPY ${_files} DESTINATION ${work}/game/${_folder})
        endif()
    endforeach()
endfunction()
