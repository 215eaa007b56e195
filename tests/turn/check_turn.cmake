# Across the turn of the season: a game some days before the season's end, made by the season tool,
# is continued by the real program on this folder's scripts into the new season, saved and quit. The
# run must end by the script's quit and by nothing else (exit code 0, the quit said on standard error,
# every line carried out), and the game it saved must be the new season's.
# -DGAME=<tarrowby> -DSEASON=<season tool> -DINSTALL=<game folder> -DSCRIPTS=<this folder> -DWORK=<folder>
# -DMANAGER=none|human -DNATION=0|1 -DSEED= -DDAYS=<days the tool plays> -DROUNDS=<rounds of round.txt>
# A game of no manager is the tool's new game; the first nation's human game is the data disc's, the
# second nation's is made by the program first (newgame.txt).
include(${CMAKE_CURRENT_LIST_DIR}/../support/gamefolder.cmake)
tb_make_game_folder(${WORK} ${INSTALL})
set(_env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TARROWBY_INSTALL_DIR=${WORK}/game)

# The program on a script made of the parts, "seed" first; it must end by the script's quit.
function(tb_run_game name)
    set(_text "seed ${SEED}\n")
    foreach(_part ${ARGN})
        file(READ ${SCRIPTS}/${_part} _part_text)
        string(APPEND _text "${_part_text}")
    endforeach()
    file(WRITE ${WORK}/${name}.txt "${_text}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${_env} TARROWBY_SCRIPT=${WORK}/${name}.txt ${GAME} -window
        WORKING_DIRECTORY ${WORK}
        OUTPUT_VARIABLE _out
        ERROR_VARIABLE _err
        RESULT_VARIABLE _rc)
    file(WRITE ${WORK}/${name}.out "${_out}${_err}")
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "${name}.txt ended with ${_rc}, not by its quit:\n${_out}${_err}")
    endif()
    if(NOT _err MATCHES "FrontEndMain\\(\\): the front end ends: the player quit \\(File, Quit\\)\n"
       OR _err MATCHES "before the script's end")
        message(FATAL_ERROR "${name}.txt did not end by its quit:\n${_out}${_err}")
    endif()
endfunction()

function(tb_season)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                ${SEASON} ${ARGN} --seed ${SEED} --days ${DAYS} --save 1 --game ${WORK}/game
        OUTPUT_VARIABLE _out
        ERROR_VARIABLE _err
        RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "season ${ARGN} --seed ${SEED} --days ${DAYS} failed (${_rc}):\n${_out}${_err}")
    endif()
endfunction()

if(MANAGER STREQUAL "none")
    tb_season(--nation ${NATION})
elseif(NATION EQUAL 0)
    tb_season(--load 100)
else()
    tb_run_game(newgame newgame.txt)
    tb_season(--load 1)
endif()

set(_rounds "")
foreach(_i RANGE 1 ${ROUNDS})
    list(APPEND _rounds round.txt)
endforeach()
tb_run_game(turn continue.txt ${_rounds} end.txt)

# Slot 2's entry: its name (with the blanks the slot's field keeps), then the description of the game.
file(STRINGS ${WORK}/game/SaveData/index.dat _texts)
set(_description "")
set(_named FALSE)
foreach(_text IN LISTS _texts)
    if(_named)
        set(_description "${_text}")
        break()
    endif()
    if(_text MATCHES "^Turn *$")
        set(_named TRUE)
    endif()
endforeach()
if(NOT _named)
    message(FATAL_ERROR "index.dat has no entry \"Turn\": ${_texts}")
endif()
# The new season's, past its pre-season day (the first Monday, 12 July 1999).
if(NOT _description MATCHES "^Season : 1999/2000 Date : [A-Za-z]+ ([0-9]+) ([A-Za-z]+) 1999 "
   OR (CMAKE_MATCH_2 STREQUAL "July" AND CMAKE_MATCH_1 LESS 13))
    message(FATAL_ERROR "the game saved is not of the new season past its pre-season day: ${_description}")
endif()
message(STATUS "${MANAGER} manager, nation ${NATION}, seed ${SEED}: ${_description}")
