# One frame of the match tool's --render: its "render" line must carry the recorded picture hash and
# its last line the recorded MatchResult hash.
# -DMATCH=<tool> -DGAME=<game folder> -DNATION= -DSEED= -DHOME= -DAWAY= -DSTEP= -DVIEW= -DSIZE= -DPICTURE=
# -DRESULT= -DWORK=<folder for the picture>
# With -DXVFB=<xvfb-run> the run shows on an X server of its own through SDL's X11 driver.
file(MAKE_DIRECTORY ${WORK})
set(_prefix "")
if(XVFB)
    set(_prefix ${XVFB} -a env SDL_VIDEODRIVER=x11)
endif()
set(_file ${WORK}/frame.tga)
set(_run "match --nation ${NATION} --seed ${SEED} --home ${HOME} --away ${AWAY} --engine 3d --render ${STEP} <file> --view ${VIEW} --size ${SIZE}")
execute_process(
    COMMAND ${_prefix} ${MATCH} --nation ${NATION} --seed ${SEED} --home ${HOME} --away ${AWAY} --engine 3d
            --render ${STEP} ${_file} --view ${VIEW} --size ${SIZE} --game ${GAME}
    OUTPUT_VARIABLE _out
    ERROR_VARIABLE _err
    RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${_run} failed (${_rc}):\n${_out}${_err}")
endif()
if(NOT _out MATCHES "render ([0-9a-f]+)")
    message(FATAL_ERROR "no render line in:\n${_out}")
endif()
set(_picture ${CMAKE_MATCH_1})
if(NOT _out MATCHES "MatchResult hash: ([0-9a-f]+)")
    message(FATAL_ERROR "no MatchResult hash in:\n${_out}")
endif()
set(_result ${CMAKE_MATCH_1})
if(NOT _picture STREQUAL PICTURE)
    message(FATAL_ERROR "${_run}: picture ${_picture}, recorded ${PICTURE} (the picture: ${_file})")
endif()
if(NOT _result STREQUAL RESULT)
    message(FATAL_ERROR "${_run}: MatchResult hash ${_result}, recorded ${RESULT}")
endif()
message(STATUS "${_run}: ${PICTURE} ${RESULT}")
