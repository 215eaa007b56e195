# Golden frames: one run of the real program on a script. It must end with code 0, show each shot's
# recorded hash, and (with TRACE) draw no two texts in one pass that run into each other.
# -DGAME=<tarrowby> -DINSTALL=<game folder> -DSCRIPT=<script> -DSHOT=<name>[;<name>...] -DHASH=<hash>[;...]
# -DWORK=<folder>; every shot of the run is checked, in its order, and each failing one is named.
# [-DAFTER=<folder>]: the WORK of the test whose run this one continues: its saved games and floppy
# are copied into this folder first (a script that loads what another saved).
# [-DSEASON=<season tool>]: run first as "season --nation 0 --seed 1 --days DAYS --save 9" on the same
# game folder (a game the program then continues); [-DDAYS=<days>], 200 when not given; with
# [-DSEASONLOAD=<slot>] it continues that slot's game instead of a new one, [-DSEASONSEED=<seed>] for 1.
# [-DPHYSMEM=<bytes>]: the installed memory the game sees (TARROWBY_PHYS_MEMORY).
# [-DTRACE=<check_trace>]: the run writes its draw trace, which check_trace must pass.
# [-DDEBUG=<level>]: the run logs at that level (-debug).
# [-DSPINE=saved|continued]: the spine's checks of spine_checks.cmake on this run.
# [-DXVFB=<xvfb-run>]: on an X server of its own instead of the dummy driver, which must give the
# same frame. The game runs from a folder of its own that links the installation's files, so its
# saved games are its own. The run's output is kept in WORK/output.txt.
include(${CMAKE_CURRENT_LIST_DIR}/../support/gamefolder.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/spine_checks.cmake)
tb_make_game_folder(${WORK} ${INSTALL})
if(AFTER)
    tb_continue_game_folder(${WORK} ${AFTER})
endif()
set(_run ${GAME} -window)
if(DEBUG)
    list(APPEND _run -debug ${DEBUG})
endif()
set(_env TARROWBY_INSTALL_DIR=${WORK}/game)
if(PHYSMEM)
    list(APPEND _env TARROWBY_PHYS_MEMORY=${PHYSMEM})
endif()
if(TRACE)
    list(APPEND _env TARROWBY_DRAW_TRACE=${WORK}/trace.txt)
endif()
if(XVFB)
    set(_run ${XVFB} --auto-servernum --server-args=-screen\ 0\ 1024x768x24 ${_run})
    list(APPEND _env SDL_VIDEODRIVER=x11 TARROWBY_ALWAYS_ACTIVE=1)
endif()
if(NOT DAYS)
    set(DAYS 200)
endif()
if(NOT SEASONSEED)
    set(SEASONSEED 1)
endif()
set(_season_game --nation 0)
if(SEASONLOAD)
    set(_season_game --load ${SEASONLOAD})
endif()
if(SEASON)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                ${SEASON} ${_season_game} --seed ${SEASONSEED} --days ${DAYS} --save 9 --game ${WORK}/game
        OUTPUT_VARIABLE _season_out
        ERROR_VARIABLE _season_err
        RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "the season tool failed (${_rc}):\n${_season_out}${_season_err}")
    endif()
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${_env} TARROWBY_SCRIPT=${SCRIPT} ${_run}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE _out
    ERROR_VARIABLE _err
    RESULT_VARIABLE _rc)
set(_out "${_out}${_err}")
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} failed (${_rc}):\n${_out}")
endif()
set(_failed "")
foreach(_shot _hash IN ZIP_LISTS SHOT HASH)
    if(NOT _out MATCHES "shot ${_shot} ([0-9a-f]+)")
        string(APPEND _failed "${_shot}: no such shot in the run\n")
    elseif(NOT CMAKE_MATCH_1 STREQUAL _hash)
        string(APPEND _failed "${_shot}: frame hash ${CMAKE_MATCH_1}, recorded ${_hash} (see ${WORK}/${_shot}.tga)\n")
    else()
        message(STATUS "${_shot}: ${_hash}")
    endif()
endforeach()
if(TRACE)
    execute_process(COMMAND ${TRACE} ${WORK}/trace.txt OUTPUT_VARIABLE _trace_out ERROR_VARIABLE _trace_err
                    RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        string(APPEND _failed "the draw trace (${WORK}/trace.txt):\n${_trace_err}")
    else()
        message(STATUS "${_trace_out}")
    endif()
endif()
if(_failed)
    message(FATAL_ERROR "${SCRIPT}:\n${_failed}")
endif()
if(SPINE STREQUAL "saved")
    tb_check_spine_saved(${WORK}/game)
elseif(SPINE STREQUAL "continued")
    file(READ ${AFTER}/output.txt _spine)
    tb_check_spine_continued("${_spine}" "${_out}")
endif()
# Written last: a test that continues this run's game finds it only when this run passed.
file(WRITE ${WORK}/output.txt "${_out}")
