# One golden run of the match tool: its last line must carry the recorded MatchResult hash.
# -DMATCH=<tool> -DGAME=<game folder> -DENGINE=quiet|watched|3d -DNATION= -DSEED= -DHOME= -DAWAY= -DCOUNT=
# -DHASH=
set(_engine_option "")
if(ENGINE STREQUAL "watched")
    set(_engine_option --watched)
elseif(ENGINE STREQUAL "3d")
    set(_engine_option --engine 3d)
endif()
execute_process(
    COMMAND ${MATCH} --nation ${NATION} --seed ${SEED} --home ${HOME} --away ${AWAY} --count ${COUNT} ${_engine_option}
            --game ${GAME}
    OUTPUT_VARIABLE _out
    ERROR_VARIABLE _err
    RESULT_VARIABLE _rc)
set(_run "match --nation ${NATION} --seed ${SEED} --home ${HOME} --away ${AWAY} --count ${COUNT} ${_engine_option}")
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${_run} failed (${_rc}):\n${_out}${_err}")
endif()
if(NOT _out MATCHES "MatchResult hash: ([0-9a-f]+)")
    message(FATAL_ERROR "no MatchResult hash in:\n${_out}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL HASH)
    message(FATAL_ERROR "${_run}: MatchResult hash ${CMAKE_MATCH_1}, recorded ${HASH}\n${_out}")
endif()
message(STATUS "${_run}: ${HASH}")
