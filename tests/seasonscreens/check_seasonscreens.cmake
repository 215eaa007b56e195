# The first weeks of a season played by the real program on this folder's scripts: a new game of the
# first nation, a tour of every screen the Office and the bar open, then MONTHS times WEEKS rounds of
# weeks (match days played as they come, with commentary) and the tour again; the run must end by its
# script's quit, must reach the screens that only a played match opens (Goal Data, Misc stats, the
# seventh Club Data screen), and its draw trace must pass check_trace (no icon refused or over a text,
# no texts run into each other). A sheet the game refuses (an injured player picked) stops the days:
# the blind swaps below do not mend every sheet, so the run is held to the first two match days.
# -DGAME=<tarrowby> -DINSTALL=<game folder> -DSCRIPTS=<this folder> -DTRACE=<check_trace>
# -DWORK=<folder> -DMONTHS=<months> -DWEEKS=<rounds of week.txt a month> [-DSEED=<seed>]
include(${CMAKE_CURRENT_LIST_DIR}/../support/gamefolder.cmake)
tb_make_game_folder(${WORK} ${INSTALL})
if(NOT SEED)
    set(SEED 10)
endif()
set(_text "seed ${SEED}\n")
foreach(_part start.txt tour.txt)
    file(READ ${SCRIPTS}/${_part} _part_text)
    string(APPEND _text "${_part_text}")
endforeach()
file(READ ${SCRIPTS}/week.txt _week)
file(READ ${SCRIPTS}/office.txt _office)
file(READ ${SCRIPTS}/match.txt _match)
file(READ ${SCRIPTS}/tour.txt _tour)
foreach(_month RANGE 1 ${MONTHS})
    string(APPEND _text "# ---- month ${_month}\n")
    foreach(_w RANGE 1 ${WEEKS})
        # A team sheet the game refused (an injured or suspended player picked) waits on the Squad:
        # one of the eleven changes places with a reserve, a different pair each week, until the
        # sheet passes; on the Office the two clicks pick clubs of its list, and a third picks the
        # manager's own again (the first of the top division), on the Squad a heading.
        math(EXPR _round "${_month} * ${WEEKS} + ${_w}")
        math(EXPR _starter "115 + 20 * (${_round} % 11)")
        math(EXPR _reserve "335 + 20 * (${_round} % 5)")
        string(APPEND _text "${_week}idle 400000\nwait 40\nclick 40 ${_starter}\nwait 20\nclick 40 ${_reserve}\n"
               "wait 20\nclick 100 89\nwait 20\n${_match}")
    endforeach()
    string(APPEND _text "${_match}${_office}${_tour}")
endforeach()
file(READ ${SCRIPTS}/quit.txt _quit)
string(APPEND _text "${_quit}")
file(WRITE ${WORK}/season.txt "${_text}")

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TARROWBY_INSTALL_DIR=${WORK}/game
            TARROWBY_DRAW_TRACE=${WORK}/trace.txt TARROWBY_SCRIPT=${WORK}/season.txt ${GAME} -window
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE _out
    ERROR_VARIABLE _err
    RESULT_VARIABLE _rc)
file(WRITE ${WORK}/output.txt "${_out}${_err}")
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "season.txt ended with ${_rc}, not by its quit (${WORK}/output.txt):\n${_out}${_err}")
endif()
if(NOT _err MATCHES "FrontEndMain\\(\\): the front end ends: the player quit \\(File, Quit\\)\n"
   OR _err MATCHES "before the script's end")
    message(FATAL_ERROR "season.txt did not end by its quit:\n${_out}${_err}")
endif()
execute_process(COMMAND ${TRACE} ${WORK}/trace.txt OUTPUT_VARIABLE _trace_out ERROR_VARIABLE _trace_err
                RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "the draw trace (${WORK}/trace.txt):\n${_trace_err}")
endif()
message(STATUS "${_trace_out}")
file(STRINGS ${WORK}/trace.txt _passes REGEX "^pass ")
foreach(_screen 43 46 47)
    list(FIND _passes "pass ${_screen}" _at)
    if(_at LESS 0)
        message(FATAL_ERROR "no pass of screen ${_screen}: no match was played (${WORK}/season.txt)")
    endif()
endforeach()
