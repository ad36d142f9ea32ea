# cmake -DSOURCE=DIR -DBINARY=DIR -P build-windows.cmake
# Configures BINARY with the windows preset when it has not been configured
# yet, then builds it. The Linux build runs this first (target windows-plugin),
# so that the tests that check the real .asi find it, also on a fresh clone.
if(NOT EXISTS "${BINARY}/CMakeCache.txt")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" --preset windows
                    WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE configured)
    if(NOT configured EQUAL 0)
        message(FATAL_ERROR "configuring ${BINARY} with the windows preset failed (is MinGW-w64 installed? ./scripts/setup.sh)")
    endif()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "building ${BINARY} failed")
endif()
