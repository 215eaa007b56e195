# A replay saved from the replay bar of a live 3D friendly, then listed and played back by the title's
# Replay screen in a process of its own: the file is one replay long and the playback's frames are
# the live run's replay frames.
# -DGAME=<tarrowby> -DINSTALL=<game folder> -DAFTER=<folder> -DLIVE=<script> -DPLAY=<script> -DWORK=<folder>
# [-DTRACE=<check_trace>]: each run's draw trace must pass check_trace.
# AFTER is the WORK of the golden-frame test of the tactics script, whose saved games and floppy (the
# team the friendly plays) are copied here first.
include(${CMAKE_CURRENT_LIST_DIR}/../support/gamefolder.cmake)
tb_make_game_folder(${WORK} ${INSTALL})
tb_continue_game_folder(${WORK} ${AFTER})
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
    # The draw trace of each run is held to the golden scripts' check.
    if(TRACE)
        execute_process(COMMAND ${TRACE} ${folder}/trace.txt OUTPUT_VARIABLE _trace_out ERROR_VARIABLE _trace_err
                        RESULT_VARIABLE _rc)
        if(NOT _rc EQUAL 0)
            message(FATAL_ERROR "${script}: the draw trace (${folder}/trace.txt):\n${_trace_err}")
        endif()
    endif()
endfunction()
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
# The frames are compared whole but for the band of the corner names: those name each side's last
# toucher in the match behind the replay (the live match in the live run, the fresh set-up in the
# playback), which a replay frame does not hold.
set(_band_top 456)
set(_band_bottom 472)
foreach(_shot replay-end replay-start replay-step1 replay-step2)
    foreach(_run live play)
        if(NOT EXISTS ${WORK}/${_run}/${_shot}.tga)
            message(FATAL_ERROR "no shot ${_shot} in the ${_run} run")
        endif()
        file(READ ${WORK}/${_run}/${_shot}.tga _head LIMIT 18 HEX)
        string(SUBSTRING "${_head}" 24 8 _size)
        if(NOT _size STREQUAL "8002e001")
            message(FATAL_ERROR "${_shot} of the ${_run} run is not a 640 x 480 picture")
        endif()
        math(EXPR _above "${_band_top} * 640 * 3")
        math(EXPR _below_at "18 + ${_band_bottom} * 640 * 3")
        file(READ ${WORK}/${_run}/${_shot}.tga _a_${_run} OFFSET 18 LIMIT ${_above} HEX)
        file(READ ${WORK}/${_run}/${_shot}.tga _b_${_run} OFFSET ${_below_at} HEX)
    endforeach()
    if(NOT _a_live STREQUAL _a_play OR NOT _b_live STREQUAL _b_play)
        message(FATAL_ERROR "${_shot}: the playback's frame differs from the live run's replay frame "
                            "(${WORK}/live/${_shot}.tga, ${WORK}/play/${_shot}.tga)")
    endif()
    message("-- ${_shot}: the same frame in both")
endforeach()
