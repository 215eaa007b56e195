# The spine's save: after tests/golden/frames/spine.txt the game folder holds the directory and slot 1's
# pair at their sizes, with the description of the day saved; Continue then shows the Office as it was,
# and the game it loads hashes as the saved one did (both runs log at level 11).
# -DGAME=<tarrowby> -DINSTALL=<game folder> -DFRAMES=<golden/frames> -DWORK=<folder>
include(${CMAKE_CURRENT_LIST_DIR}/../support/gamefolder.cmake)
tb_make_game_folder(${WORK} ${INSTALL})
foreach(_script spine continue)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TARROWBY_INSTALL_DIR=${WORK}/game TARROWBY_SCRIPT=${FRAMES}/${_script}.txt
                ${GAME} -window -debug 11
        WORKING_DIRECTORY ${WORK}
        OUTPUT_VARIABLE _out_${_script}
        ERROR_VARIABLE _err
        RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "${_script} failed (${_rc}):\n${_out_${_script}}${_err}")
    endif()
    if(_script STREQUAL "spine")
        foreach(_file_size "index.dat 1540" "save1 2328891" "perm1 184856")
            string(REPLACE " " ";" _pair "${_file_size}")
            list(GET _pair 0 _name)
            list(GET _pair 1 _size)
            file(SIZE ${WORK}/game/SaveData/${_name} _got)
            if(NOT _got EQUAL _size)
                message(FATAL_ERROR "SaveData/${_name}: ${_got} bytes, expected ${_size}")
            endif()
        endforeach()
        file(STRINGS ${WORK}/game/SaveData/index.dat _texts)
        string(FIND "${_texts}" "Season : 1998/1999 Date : Sunday 9 August 1998 Manager : Smith" _at)
        if(_at LESS 0)
            message(FATAL_ERROR "index.dat has no description of slot 1's save: ${_texts}")
        endif()
    endif()
endforeach()
# The loaded game's Office is drawn exactly as the saved one was.
string(REGEX MATCH "shot office-saved ([0-9a-f]+)" _saved "${_out_spine}")
set(_saved_hash ${CMAKE_MATCH_1})
string(REGEX MATCH "shot continue-office ([0-9a-f]+)" _loaded "${_out_continue}")
if(NOT _saved_hash OR NOT CMAKE_MATCH_1 STREQUAL _saved_hash)
    message(FATAL_ERROR "the loaded Office (${CMAKE_MATCH_1}) is not the saved one (${_saved_hash})")
endif()
# The game state as it was written, and as the load has it before its squad business.
string(REGEX MATCH "Saved slot 1: state hash ([0-9a-f]+)" _saved "${_out_spine}")
set(_saved_state ${CMAKE_MATCH_1})
string(REGEX MATCH "Loaded slot 1: state hash ([0-9a-f]+), surname 0 \"([^\"]*)\"" _loaded "${_out_continue}")
if(NOT _saved_state OR NOT CMAKE_MATCH_1 STREQUAL _saved_state)
    message(FATAL_ERROR "the loaded game's state (${CMAKE_MATCH_1}) is not the saved one's (${_saved_state})")
endif()
if(NOT CMAKE_MATCH_2 STREQUAL "Smith")
    message(FATAL_ERROR "surname 0 of the loaded game is \"${CMAKE_MATCH_2}\", not \"Smith\"")
endif()
message(STATUS "spine saved and continued: ${_saved_hash}, state ${_saved_state}")
