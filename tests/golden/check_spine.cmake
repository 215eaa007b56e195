# The spine's save and the game it continues in one folder, both runs at level 11: the checks of
# spine_checks.cmake. The golden-frame tests make the same checks at the full arena; this script is for
# another setting of the same runs (the small arena below 24 MB installed).
# -DGAME=<tarrowby> -DINSTALL=<game folder> -DFRAMES=<golden/frames> -DWORK=<folder>
include(${CMAKE_CURRENT_LIST_DIR}/../support/gamefolder.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/spine_checks.cmake)
tb_make_game_folder(${WORK} ${INSTALL})
foreach(_script spine continue)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TARROWBY_INSTALL_DIR=${WORK}/game TARROWBY_SCRIPT=${FRAMES}/${_script}.txt
                ${GAME} -window -debug 11
        WORKING_DIRECTORY ${WORK}
        OUTPUT_VARIABLE _out_${_script}
        ERROR_VARIABLE _err
        RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "${_script} failed (${_rc}):\n${_out_${_script}}${_err}")
    endif()
    if(_script STREQUAL "spine")
        tb_check_spine_saved(${WORK}/game)
    endif()
endforeach()
tb_check_spine_continued("${_out_spine}" "${_out_continue}")
