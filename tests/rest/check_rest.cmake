# The program at rest: over each "rest" of the script it must take less processor time than LIMIT
# percent of the rest's ticks (10 ms each). Processor time, not the clock's: a loaded machine makes a
# rest longer, not dearer.
# -DGAME=<tarrowby> -DINSTALL=<game folder> -DSCRIPT=<script> -DWORK=<folder> -DLIMIT=<percent>
# [-DXVFB=<xvfb-run>]: on an X server of its own instead of the dummy driver.
include(${CMAKE_CURRENT_LIST_DIR}/../support/gamefolder.cmake)
tb_make_game_folder(${WORK} ${INSTALL})
set(_run ${GAME} -window)
set(_env TARROWBY_INSTALL_DIR=${WORK}/game TARROWBY_ALWAYS_ACTIVE=1)
if(XVFB)
    set(_run ${XVFB} --auto-servernum --server-args=-screen\ 0\ 1024x768x24 ${_run})
    list(APPEND _env SDL_VIDEODRIVER=x11)
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${_env} TARROWBY_SCRIPT=${SCRIPT} ${_run}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE _out
    ERROR_VARIABLE _err
    RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} failed (${_rc}):\n${_out}${_err}")
endif()
string(REGEX MATCHALL "rest [0-9]+ ticks: [0-9]+ ms, cpu [0-9]+ ms" _rests "${_out}")
if(NOT _rests)
    message(FATAL_ERROR "no rest in:\n${_out}${_err}")
endif()
foreach(_rest IN LISTS _rests)
    string(REGEX MATCH "rest ([0-9]+) ticks: [0-9]+ ms, cpu ([0-9]+) ms" _ ${_rest})
    math(EXPR _allowed "${CMAKE_MATCH_1} * 10 * ${LIMIT} / 100")
    if(CMAKE_MATCH_2 GREATER_EQUAL _allowed)
        message(FATAL_ERROR "${_rest}: at rest the program may take ${_allowed} ms")
    endif()
    message(STATUS "${_rest} (under ${_allowed} ms)")
endforeach()
