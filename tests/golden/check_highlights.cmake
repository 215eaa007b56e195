# One highlights-only run of the match tool with a picture of the analysis screen: its render line
# and its MatchResult hash must carry the recorded hashes, and its replays be its goals and cards.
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
# Every goal and card the run reports came up as a replay: the tool's sides are the computer's, whose
# injured men arm no highlight, and near misses are left unticked (though one within a goal's 200 steps
# would still cancel its replay: the recorded rows have none).
if(NOT _out MATCHES "Highlights: ([0-9]+) replays, [1-9][0-9]* analysis screens drawn")
    message(FATAL_ERROR "${_run}: no highlights line:\n${_out}")
endif()
set(_replays ${CMAKE_MATCH_1})
string(REGEX MATCHALL "(^|\n)Goal: " _goals "${_out}")
string(REGEX MATCHALL "(^|\n)Card: " _cards "${_out}")
list(LENGTH _goals _goal_count)
list(LENGTH _cards _card_count)
math(EXPR _events "${_goal_count} + ${_card_count}")
if(_events EQUAL 0 OR NOT _replays EQUAL _events)
    message(FATAL_ERROR "${_run}: ${_replays} replays for ${_goal_count} goals and ${_card_count} cards:\n${_out}")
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
