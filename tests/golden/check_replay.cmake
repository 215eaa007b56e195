# A replay saved from the replay bar of a live 3D friendly, then listed and played back by the title's
# Replay screen in a process of its own: the file is one replay long and the playback's frames are
# the live run's replay frames.
# -DGAME=<tarrowby> -DINSTALL=<game folder> -DBEFORE=<script> -DLIVE=<script> -DPLAY=<script> -DWORK=<folder>
include(${CMAKE_CURRENT_LIST_DIR}/../support/gamefolder.cmake)
tb_make_game_folder(${WORK} ${INSTALL})
file(MAKE_DIRECTORY ${WORK}/live ${WORK}/play)
function(tb_run_script script folder out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TARROWBY_INSTALL_DIR=${WORK}/game TARROWBY_SCRIPT=${script}
                TARROWBY_DRAW_TRACE=${folder}/trace.txt ${GAME} -window
        WORKING_DIRECTORY ${folder}
        OUTPUT_VARIABLE _out
        ERROR_VARIABLE _err
        RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "${script} failed (${_rc}):\n${_out}${_err}")
    endif()
    set(${out} "${_out}${_err}" PARENT_SCOPE)
endfunction()
tb_run_script(${BEFORE} ${WORK} _before)
tb_run_script(${LIVE} ${WORK}/live _live)
file(GLOB _files RELATIVE ${WORK}/game ${WORK}/game/Replay*)
if(NOT _files STREQUAL "Replay03.sav")
    message(FATAL_ERROR "the live run left ${_files}, not Replay03.sav alone:\n${_live}")
endif()
file(SIZE ${WORK}/game/Replay03.sav _size)
if(NOT _size EQUAL 386924)
    message(FATAL_ERROR "Replay03.sav is ${_size} bytes, not 386924")
endif()
tb_run_script(${PLAY} ${WORK}/play _play)
# The list's fourth row is the replay: its number and the description that names its slot, 3.
file(STRINGS ${WORK}/play/trace.txt _listed REGEX " 4:  3: ")
if(NOT _listed)
    message(FATAL_ERROR "the Replay list showed no line \" 4:  3: ...\"")
endif()
foreach(_shot replay-end replay-start replay-step1 replay-step2)
    if(NOT _live MATCHES "shot ${_shot} ([0-9a-f]+)")
        message(FATAL_ERROR "no shot ${_shot} in the live run:\n${_live}")
    endif()
    set(_want ${CMAKE_MATCH_1})
    if(NOT _play MATCHES "shot ${_shot} ([0-9a-f]+)")
        message(FATAL_ERROR "no shot ${_shot} in the playback:\n${_play}")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL _want)
        message(FATAL_ERROR "${_shot}: the playback showed ${CMAKE_MATCH_1}, the live run ${_want}")
    endif()
    message("-- ${_shot}: ${_want} in both")
endforeach()
