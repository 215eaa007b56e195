# One golden run: the season tool's closing line must carry the recorded state hash.
# -DSEASON=<tool> -DGAME=<game folder> -DNATION= -DSEED= -DDAYS= -DHASH=
execute_process(
    COMMAND ${SEASON} --nation ${NATION} --seed ${SEED} --days ${DAYS} --game ${GAME}
    OUTPUT_VARIABLE _out
    ERROR_VARIABLE _err
    RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "season --nation ${NATION} --seed ${SEED} --days ${DAYS} failed (${_rc}):\n${_out}${_err}")
endif()
if(NOT _out MATCHES "state hash ([0-9a-f]+)")
    message(FATAL_ERROR "no state hash in:\n${_out}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL HASH)
    message(FATAL_ERROR "nation ${NATION} seed ${SEED} days ${DAYS}: state hash ${CMAKE_MATCH_1}, recorded ${HASH}\n${_out}")
endif()
message(STATUS "nation ${NATION} seed ${SEED} days ${DAYS}: ${HASH}")
