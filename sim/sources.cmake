# The folders of sim/ that make the simulated game (the host, the world, the
# modules and the registry they fill), in every build of it: the Linux
# library, the Windows runner's, and any other. vexsim_sources(VAR) sets VAR
# to their sources.
set(VEXSIM_FOLDERS core world natives scenario modules)

function(vexsim_sources out)
    set(globs)
    foreach(folder IN LISTS VEXSIM_FOLDERS)
        list(APPEND globs ${PROJECT_SOURCE_DIR}/sim/${folder}/*.cpp)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${globs})
    # The script's fiber: emscripten's fibers (Asyncify) in the web build,
    # fiber.cpp's everywhere else.
    if(EMSCRIPTEN)
        list(FILTER sources EXCLUDE REGEX "/core/fiber\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "/core/fiber_web\\.cpp$")
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
