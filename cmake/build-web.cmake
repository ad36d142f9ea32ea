# cmake -DSOURCE=DIR -DBINARY=DIR -P build-web.cmake
# Configures BINARY with the web preset when it has not been configured
# yet, then builds it: the WebAssembly module and the page in BINARY/page.
# The Linux build runs this (target web-page), so that the tests of the
# module and of the page find it, also on a fresh clone.
# Debian's emscripten runs its JavaScript tools on node with the modules of
# Debian's node packages, which a node from elsewhere does not look in.
if(NOT DEFINED ENV{NODE_PATH})
    set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
if(NOT EXISTS "${BINARY}/CMakeCache.txt")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" --preset web
                    WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE configured)
    if(NOT configured EQUAL 0)
        message(FATAL_ERROR "configuring ${BINARY} with the web preset failed (is emscripten installed? ./scripts/setup.sh)")
    endif()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "building ${BINARY} failed")
endif()
