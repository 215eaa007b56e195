# A whole season played by the real program on this folder's scripts: a new game of the first nation,
# a tour of every screen the Office and the bar open, then ROUNDS rounds of a week (to the next match
# day, or the manager's match played with Commentary), and the tour again after every TOUR rounds and
# before the quit. A team sheet the game refuses is mended as a player would, by looking at the screen:
# a picked man who cannot play (his status icon) changes places with a fit reserve, and a side left
# without its captain gets the man in shirt 1 as captain; a cup tie's shoot-out gets its takers chosen
# on the takers screen. The run must end by its script's quit, must reach the screens that only a
# played match opens (Goal Data, Misc stats, the seventh Club Data screen), and its draw trace must
# pass check_trace (no icon refused or over a text, no texts run into each other). With MATCHES, the
# post-match table must have come on that many days or more, and the run must end in the new season,
# past its pre-season day (how far into it depends on how many match days the cups brought).
# -DGAME=<tarrowby> -DINSTALL=<game folder> -DSCRIPTS=<this folder> -DTRACE=<check_trace>
# -DWORK=<folder> -DROUNDS=<rounds of week.txt> -DTOUR=<rounds between tours> [-DMATCHES=<days>]
# [-DSEED=<seed>]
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
file(READ ${SCRIPTS}/match.txt _match_text)
file(READ ${SCRIPTS}/keeper.txt _keeper)
# A tie level after extra time brings the takers screen before the first kicks and before each round
# of sudden death. Team changes come at half time, before extra time and at its half time, so the
# screen comes after the last Done at the earliest, later when a man was hurt: the script looks for it
# there and after the post-match clicks (which the takers screen refuses).
file(READ ${SCRIPTS}/shootout.txt _shootout_once)
string(REPEAT "${_shootout_once}" 6 _shootout)
string(FIND "${_match_text}" "click 545 430\n" _last_done REVERSE)
string(SUBSTRING "${_match_text}" 0 ${_last_done} _before_done)
string(SUBSTRING "${_match_text}" ${_last_done} -1 _after_done)
string(REPLACE "click 545 430\n" "click 545 430\n${_keeper}\n" _before_done "${_before_done}")
string(REPLACE "click 545 430\n" "click 545 430\n${_keeper}\n${_shootout}" _after_done "${_after_done}")
set(_match_text "${_before_done}${_after_done}${_shootout}")
# The match part runs only when the match day's screen is on show, told by the position badges of its
# home side's column (the screen is a part of the day's advance, so no screen number tells it); elsewhere
# its long waits are left out.
set(_match "if icon 92,93,94,95 295 165 10 250\n${_match_text}end\n")
file(READ ${SCRIPTS}/tour.txt _tour)
file(READ ${SCRIPTS}/mend.txt _mend_once)
file(READ ${SCRIPTS}/captain.txt _captain)
# A sheet the game refuses shows its box, and the click after it leads to the Squad (or to Squad Stats
# when the side has no captain): after each click of the week, once the game waits, the script looks
# at the screen and mends what it sees. A sheet may lose up to six men at once.
string(REPEAT "${_mend_once}" 6 _mend_men)
# The same for the match day's screen: whichever click leads to it, the match is played next.
set(_mend "wait 60\nidle 400000\nwait 40\nif screen 30\n${_captain}end\nif screen 7\n${_mend_men}end\n${_match}")
string(REGEX REPLACE "(\nclick [0-9]+ [0-9]+\n)" "\\1${_mend}" _week "${_week}")
string(REGEX REPLACE "(\nclick [0-9]+ [0-9]+\n)" "\\1${_mend}" _office "${_office}")
# A match day's screen may come late after the last click: a longer look before the Office is awaited.
string(REPLACE "screen 3 400000\n" "wait 300\n${_mend}screen 3 400000\n" _office "${_office}")
foreach(_round RANGE 1 ${ROUNDS})
    string(APPEND _text "# ---- round ${_round}\n${_week}${_match}")
    math(EXPR _toured "${_round} % ${TOUR}")
    if(_toured EQUAL 0 OR _round EQUAL ROUNDS)
        string(APPEND _text "${_office}${_tour}")
    endif()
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

# The days the run saw, as the screens' header showed them (its day line at y 21, then its month line
# at y 33), and the post-match table (its "MIN" heading) on the days a match was played.
if(DEFINED MATCHES)
    file(STRINGS ${WORK}/trace.txt _lines
         REGEX "^pass |^text 1 [0-9]+,91,[^ ]* MIN$|^text 1 [0-9]+,(21|33),[^ ]* [A-Za-z]+ [0-9]+$")
    set(_day "")
    set(_date "")
    set(_post FALSE)
    set(_played "")
    foreach(_line IN LISTS _lines)
        if(_line MATCHES "^text 1 [0-9]+,21,[^ ]* ([A-Za-z]+day [0-9]+)$")
            set(_day "${CMAKE_MATCH_1}")
        elseif(_line MATCHES "^text 1 [0-9]+,33,[^ ]* ([A-Za-z]+ 199[0-9])$" AND NOT _day STREQUAL "")
            set(_date "${_day} ${CMAKE_MATCH_1}")
        elseif(_line MATCHES " MIN$")
            set(_post TRUE)
        elseif(_post)
            list(APPEND _played "${_date}")
            set(_post FALSE)
        endif()
    endforeach()
    list(REMOVE_DUPLICATES _played)
    list(LENGTH _played _count)
    if(_count LESS MATCHES)
        message(FATAL_ERROR "the post-match table came on ${_count} days, not on ${MATCHES} or more: ${_played}")
    endif()
    # The new season: past its pre-season day (Monday 12 July 1999), before the year's end.
    if(NOT _date MATCHES "^[A-Za-z]+ ([0-9]+) (July|August|September|October|November|December) 1999$"
       OR (CMAKE_MATCH_2 STREQUAL "July" AND CMAKE_MATCH_1 LESS 13))
        message(FATAL_ERROR "the run ended on ${_date}, not in the new season past its pre-season day")
    endif()
    message(STATUS "matches on ${_count} days; the last day ${_date}")
endif()
