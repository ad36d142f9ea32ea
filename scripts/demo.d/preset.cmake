# cmake -DPRESET=NAME -P scripts/demo.d/preset.cmake (from the source folder)
# Prints what the build preset NAME of CMakePresets.json builds: first its
# build folder (the binaryDir of its configure preset, relative to the source
# folder), then each of its targets on a line of its own. The demo's scripts
# read the demo's target list from here (scripts/demo.d/tools.bash).
cmake_minimum_required(VERSION 3.25)

file(READ "${CMAKE_CURRENT_LIST_DIR}/../../CMakePresets.json" presets)

# preset_field(OUT KIND NAME FIELD): FIELD of the preset NAME in the list KIND
# (configurePresets, buildPresets), or NOTFOUND when it has no such field.
function(preset_field out kind name field)
    string(JSON count LENGTH "${presets}" ${kind})
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON this GET "${presets}" ${kind} ${i} name)
        if(this STREQUAL name)
            string(JSON value ERROR_VARIABLE missing GET "${presets}" ${kind} ${i} ${field})
            if(missing)
                set(value NOTFOUND)
            endif()
            set(${out} "${value}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "CMakePresets.json has no preset '${name}' in ${kind}")
endfunction()

if(NOT DEFINED PRESET)
    message(FATAL_ERROR "usage: cmake -DPRESET=NAME -P preset.cmake")
endif()

preset_field(configure buildPresets "${PRESET}" configurePreset)
preset_field(targets buildPresets "${PRESET}" targets)
if(NOT targets)
    message(FATAL_ERROR "the build preset '${PRESET}' names no targets")
endif()

preset_field(dir configurePresets "${configure}" binaryDir)
if(NOT dir)
    message(FATAL_ERROR "the configure preset '${configure}' sets no binaryDir of its own")
endif()
string(REPLACE "\${sourceDir}/" "" dir "${dir}")
if(dir MATCHES "\\$")
    message(FATAL_ERROR "the binaryDir of '${configure}' uses a macro other than \${sourceDir}: ${dir}")
endif()

set(lines "${dir}\n")
string(JSON count LENGTH "${targets}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON target GET "${targets}" ${i})
    string(APPEND lines "${target}\n")
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${lines}")
