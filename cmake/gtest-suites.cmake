# Run after a test program is linked (vexlor_gtest_suites in
# tests/CMakeLists.txt): lists the program's tests and writes OUT, a ctest
# file with one test for each of its test suites, "Suite.*", which runs the
# suite's tests in one process of the program under DEADLINE SECONDS.
#   -DPROGRAM=  the test program
#   -DDEADLINE= support/deadline.sh    -DSECONDS= its deadline
#   -DTIMEOUT=  ctest's TIMEOUT (the deadline and a grace for the stacks)
#   -DOUT=      the ctest file to write
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
    file(REMOVE "${OUT}")
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()

# A suite's line is its name and a dot, perhaps with a comment after it
# ("  # TypeParam = ..."); its tests follow, indented. No suite name has a
# semicolon, which would split the lines here.
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_0-9/]+)\\.( +#.*)?$")
        set(name "${CMAKE_MATCH_1}.*")
        string(APPEND content
               "add_test([==[${name}]==] \"${DEADLINE}\" ${SECONDS} \"${PROGRAM}\" [==[--gtest_filter=${name}]==])\n"
               # Every test of the suite skipped: gtest passes none of them.
               "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TIMEOUT}"
               " SKIP_REGULAR_EXPRESSION [==[\\[  PASSED  \\] 0 tests]==])\n")
    endif()
endforeach()
if(content STREQUAL "")
    file(REMOVE "${OUT}")
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests named no test suite:\n${listing}")
endif()
file(WRITE "${OUT}" "${content}")
