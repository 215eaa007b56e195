# Runs the interface text table's generator on small sources: what it makes of every escape, and
# the message of each line it refuses.
# Run with -DGENERATOR=<cmake/texttable.cmake> -DWORK=<scratch folder>.
cmake_minimum_required(VERSION 3.20)
file(MAKE_DIRECTORY ${WORK})
set(_failed 0)

function(generate content)
    file(WRITE ${WORK}/texts.txt "${content}")
    file(REMOVE ${WORK}/table.cpp)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${WORK}/texts.txt -DTABLE=${WORK}/table.cpp -P ${GENERATOR}
                    RESULT_VARIABLE _result ERROR_VARIABLE _error OUTPUT_QUIET)
    set(_result "${_result}" PARENT_SCOPE)
    set(_error "${_error}" PARENT_SCOPE)
endfunction()

function(expect_refused name content message)
    generate("${content}")
    string(FIND "${_error}" "${message}" _at)
    if(_result EQUAL 0 OR _at EQUAL -1)
        message(SEND_ERROR "${name}: wanted a failure with '${message}', got ${_result}:\n${_error}")
        set(_failed 1 PARENT_SCOPE)
    endif()
endfunction()

# What a good source becomes: a byte by number ends before a hex digit, the characters that mean
# something to CMake or C++ stand as they are, and a comment that ends in a backslash ends there.
generate([=[# a comment; [with] brackets \
0 "A\xA3B\xe9"
3 "x;y[z]w \"q\" a:\\"
1999 "two lines\nend  "
]=])
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "a good source was refused:\n${_error}")
endif()
file(READ ${WORK}/table.cpp _table)
foreach(_wanted
        [=[    /*    0 */ "A\243B\351",]=]
        [=[    /*    1 */ "",]=]
        [=[    /*    3 */ "x;y[z]w \"q\" a:\\",]=]
        [=[    /* 1999 */ "two lines\nend  ",]=]
        [=[    /* 2021 */ "",]=])
    string(FIND "${_table}" "${_wanted}\n" _at)
    if(_at EQUAL -1)
        message(SEND_ERROR "the table lacks the line\n${_wanted}\nin:\n${_table}")
        set(_failed 1)
    endif()
endforeach()
string(REGEX MATCHALL "\n    /\\*" _entries "${_table}")
list(LENGTH _entries _count)
if(NOT _count EQUAL 2022)
    message(SEND_ERROR "the table has ${_count} entries")
    set(_failed 1)
endif()

string(ASCII 163 _pound)
string(ASCII 9 _tab)
string(ASCII 13 _cr)
set(_ascii "not printable ASCII")
set(_form "not a number, one space and a text in double quotes")
set(_escape "a backslash that starts none of")
expect_refused("a Latin-1 byte" "1 \"a\"\n2 \"b\"\n3 \"${_pound}\"\n" "texts.txt:3: a byte that is ${_ascii}")
expect_refused("a tab" "1 \"a${_tab}b\"\n" "texts.txt:1: a byte that is ${_ascii}")
expect_refused("a carriage return" "1 \"a${_cr}b\"\n" "texts.txt:1: a byte that is ${_ascii}")
expect_refused("no quotes" "# texts\n12 Quit\n" "texts.txt:2: ${_form}")
expect_refused("no closing quote" "12 \"Quit\n" "texts.txt:1: ${_form}")
expect_refused("a leading zero" "012 \"Quit\"\n" "texts.txt:1: ${_form}")
expect_refused("two spaces" "12  \"Quit\"\n" "texts.txt:1: ${_form}")
expect_refused("past the reachable texts" "2000 \"x\"\n" "texts.txt:1: text number 2000 is not below 2000")
expect_refused("a number twice" "5 \"a\"\n5 \"b\"\n" "texts.txt:2: text number 5 does not come after 5")
expect_refused("out of order" "6 \"a\"\n5 \"b\"\n" "texts.txt:2: text number 5 does not come after 6")
expect_refused("an empty text" "5 \"\"\n" "texts.txt:1: text 5 is empty: leave the number out")
expect_refused("an unknown escape" [=[5 "a\qb"]=] "texts.txt:1: ${_escape}")
expect_refused("one hex digit" [=[5 "a\x4"]=] "texts.txt:1: ${_escape}")
expect_refused("a backslash at the end" [=[5 "a:\"]=] "texts.txt:1: ${_escape}")
expect_refused("a bare quote" [=[5 "say "hi""]=] "texts.txt:1: a quote inside a text is written")
expect_refused("a zero byte" [=[5 "a\x00"]=] "texts.txt:1: \\x00 would end text 5")

if(_failed)
    message(FATAL_ERROR "the text table's generator went wrong")
endif()
