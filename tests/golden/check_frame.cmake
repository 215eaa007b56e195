# Golden frames: the game run on the script must end with code 0 and show each shot's recorded hash.
# -DGAME=<tarrowby> -DINSTALL=<game folder> -DSCRIPT=<script> -DSHOT=<name>[;<name>...] -DHASH=<hash>[;...]
# -DWORK=<folder>; several shots are checked from one run, in their order.
# [-DBEFORE=<script>]: run first in the same folder (a script that saves what SCRIPT loads).
# [-DSEASON=<season tool>]: run first as "season --nation 0 --seed 1 --days DAYS --save 9" on the same
# game folder (a game the program then continues); [-DDAYS=<days>], 200 when not given; with
# [-DSEASONLOAD=<slot>] it continues that slot's game instead of a new one, [-DSEASONSEED=<seed>] for 1.
# [-DPHYSMEM=<bytes>]: the installed memory the game sees (TARROWBY_PHYS_MEMORY).
# [-DXVFB=<xvfb-run>]: on an X server of its own instead of the dummy driver, which must give the
# same frame. The game runs from a folder of its own that links the installation's files, so its
# saved games are its own.
include(${CMAKE_CURRENT_LIST_DIR}/../support/gamefolder.cmake)
tb_make_game_folder(${WORK} ${INSTALL})
set(_run ${GAME} -window)
set(_env TARROWBY_INSTALL_DIR=${WORK}/game)
if(PHYSMEM)
    list(APPEND _env TARROWBY_PHYS_MEMORY=${PHYSMEM})
endif()
if(XVFB)
    set(_run ${XVFB} --auto-servernum --server-args=-screen\ 0\ 1024x768x24 ${_run})
    list(APPEND _env SDL_VIDEODRIVER=x11 TARROWBY_ALWAYS_ACTIVE=1)
endif()
function(tb_run_script script out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${_env} TARROWBY_SCRIPT=${script} ${_run}
        WORKING_DIRECTORY ${WORK}
        OUTPUT_VARIABLE _out
        ERROR_VARIABLE _err
        RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "${script} failed (${_rc}):\n${_out}${_err}")
    endif()
    set(${out} "${_out}${_err}" PARENT_SCOPE)
endfunction()
if(BEFORE)
    tb_run_script(${BEFORE} _before)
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
tb_run_script(${SCRIPT} _out)
set(_failed "")
foreach(_shot _hash IN ZIP_LISTS SHOT HASH)
    if(NOT _out MATCHES "shot ${_shot} ([0-9a-f]+)")
        message(FATAL_ERROR "no shot ${_shot} in:\n${_out}")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL _hash)
        string(APPEND _failed "${_shot}: frame hash ${CMAKE_MATCH_1}, recorded ${_hash} (see ${WORK}/${_shot}.tga)\n")
    else()
        message(STATUS "${_shot}: ${_hash}")
    endif()
endforeach()
if(_failed)
    message(FATAL_ERROR "${_failed}")
endif()
