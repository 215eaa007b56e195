# One highlights-only run of the match tool with a picture of the analysis screen: its render line
# and its MatchResult hash must carry the recorded hashes.
# -DMATCH=<tool> -DGAME=<game folder> -DNATION= -DSEED= -DHOME= -DAWAY= -DSTEP= -DRENDER= -DHASH= -DWORK=
# With -DXVFB=<xvfb-run> the run shows on an X server of its own through SDL's X11 driver.
file(MAKE_DIRECTORY ${WORK})
set(_prefix "")
if(XVFB)
    set(_prefix ${XVFB} -a env SDL_VIDEODRIVER=x11)
endif()
set(_picture ${WORK}/analysis-${STEP}.tga)
set(_run "match --nation ${NATION} --seed ${SEED} --home ${HOME} --away ${AWAY} --engine 3d --highlights --render ${STEP}")
execute_process(
    COMMAND ${_prefix} ${MATCH} --nation ${NATION} --seed ${SEED} --home ${HOME} --away ${AWAY} --engine 3d --highlights
            --render ${STEP} ${_picture} --game ${GAME}
    OUTPUT_VARIABLE _out
    ERROR_VARIABLE _err
    RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${_run} failed (${_rc}):\n${_out}${_err}")
endif()
# The goals, cards and injuries came up as replays.
if(NOT _out MATCHES "Highlights: [1-9][0-9]* replays, [1-9][0-9]* analysis screens drawn")
    message(FATAL_ERROR "${_run}: no highlight replayed:\n${_out}")
endif()
if(NOT _out MATCHES "Render: step [0-9]+ ([0-9a-f]+)")
    message(FATAL_ERROR "no render line in:\n${_out}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL RENDER)
    message(FATAL_ERROR "${_run}: analysis screen ${CMAKE_MATCH_1}, recorded ${RENDER} (picture: ${_picture})")
endif()
if(NOT _out MATCHES "MatchResult hash: ([0-9a-f]+)")
    message(FATAL_ERROR "no MatchResult hash in:\n${_out}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL HASH)
    message(FATAL_ERROR "${_run}: MatchResult hash ${CMAKE_MATCH_1}, recorded ${HASH}\n${_out}")
endif()
message(STATUS "${_run}: ${RENDER} ${HASH}")
