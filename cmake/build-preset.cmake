# cmake -DSOURCE=DIR -DBINARY=DIR -DPRESET=NAME -DNEEDS=WHAT -P build-preset.cmake
# Configures BINARY with the configure preset NAME when it has not been
# configured yet, then builds it. The Linux build runs this for the windows
# preset (target windows-plugin: the real .asi) and the web preset (target
# web-page: the WebAssembly module and the page in BINARY/page), so that the
# tests that read them find them, also on a fresh clone. WHAT names what the
# preset's compiler comes with, for the message when configuring fails.
if(PRESET STREQUAL "web" AND NOT DEFINED ENV{NODE_PATH})
    # Debian's emscripten runs its JavaScript tools on node with the modules
    # of Debian's node packages, which a node from elsewhere does not look in.
    set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
if(NOT EXISTS "${BINARY}/CMakeCache.txt")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" --preset "${PRESET}"
                    WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE configured)
    if(NOT configured EQUAL 0)
        message(FATAL_ERROR "configuring ${BINARY} with the ${PRESET} preset failed (is ${NEEDS} installed? ./scripts/setup.sh)")
    endif()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "building ${BINARY} failed")
endif()
