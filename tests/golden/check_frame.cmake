# One golden frame: the game run on the script must end with code 0 and show the shot's recorded hash.
# -DGAME=<tarrowby> -DINSTALL=<game folder> -DSCRIPT=<script> -DSHOT=<name> -DHASH= -DWORK=<folder>
# [-DXVFB=<xvfb-run>]: on an X server of its own instead of the dummy driver, which must give the
# same frame.
file(MAKE_DIRECTORY ${WORK})
set(_run ${GAME} -window)
set(_env TARROWBY_INSTALL_DIR=${INSTALL} TARROWBY_SCRIPT=${SCRIPT})
if(XVFB)
    set(_run ${XVFB} --auto-servernum --server-args=-screen\ 0\ 1024x768x24 ${_run})
    list(APPEND _env SDL_VIDEODRIVER=x11 TARROWBY_ALWAYS_ACTIVE=1)
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${_env} ${_run}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE _out
    ERROR_VARIABLE _err
    RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} failed (${_rc}):\n${_out}${_err}")
endif()
if(NOT _out MATCHES "shot ${SHOT} ([0-9a-f]+)")
    message(FATAL_ERROR "no shot ${SHOT} in:\n${_out}${_err}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL HASH)
    message(FATAL_ERROR "${SHOT}: frame hash ${CMAKE_MATCH_1}, recorded ${HASH} (see ${WORK}/${SHOT}.tga)")
endif()
message(STATUS "${SHOT}: ${HASH}")
