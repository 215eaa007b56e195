# Runs `mqdata render GAME WORK --stands STANDS` and compares the four "render view<N> <hash>" lines
# with HASHES (four hashes, views 5 .. 8).
execute_process(COMMAND ${MQDATA} render ${GAME} ${WORK} --stands ${STANDS}
                OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "mqdata render failed (${_rc}): ${_err}")
endif()
set(_expected "")
set(_view 5)
foreach(_hash ${HASHES})
    string(APPEND _expected "render view${_view} ${_hash}\n")
    math(EXPR _view "${_view} + 1")
endforeach()
if(NOT _out STREQUAL _expected)
    message(FATAL_ERROR "stands ${STANDS}: got\n${_out}expected\n${_expected}(pictures in ${WORK})")
endif()
