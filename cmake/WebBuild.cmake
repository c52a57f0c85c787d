# The browser build (emscripten): the game's libraries come from a prefix that scripts/web-deps
# builds from Debian's source packages, so the build downloads nothing.
set(PYREHUNT_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "the prefix scripts/web-deps built")
# The fonts the page preloads (scripts/web-build cuts them to the glyphs the game shows).
set(PYREHUNT_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "DejaVuSans.ttf and DejaVuSans-Bold.ttf")

foreach(lib SDL2 Recast Detour DetourCrowd sqlite3 gtest gtest_main gmock)
    if(NOT EXISTS "${PYREHUNT_WEB_DEPS}/lib/lib${lib}.a")
        message(FATAL_ERROR "${PYREHUNT_WEB_DEPS}/lib/lib${lib}.a is missing: run scripts/web-deps first")
    endif()
endforeach()

# The browser toolchain's C++ library has coroutines only under std::experimental (Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(web_include "${PYREHUNT_WEB_DEPS}/include")
add_library(pyrehunt_platform INTERFACE)
target_include_directories(pyrehunt_platform SYSTEM INTERFACE ${web_include} ${web_include}/SDL2
    ${web_include}/recastnavigation ${web_include}/stb)
target_link_libraries(pyrehunt_platform INTERFACE ${PYREHUNT_WEB_DEPS}/lib/libSDL2.a
    ${PYREHUNT_WEB_DEPS}/lib/libDetourCrowd.a ${PYREHUNT_WEB_DEPS}/lib/libDetour.a
    ${PYREHUNT_WEB_DEPS}/lib/libRecast.a ${PYREHUNT_WEB_DEPS}/lib/libsqlite3.a)

foreach(lib gtest gtest_main gmock)
    add_library(GTest::${lib} STATIC IMPORTED)
    set_target_properties(GTest::${lib} PROPERTIES IMPORTED_LOCATION ${PYREHUNT_WEB_DEPS}/lib/lib${lib}.a
        INTERFACE_INCLUDE_DIRECTORIES ${web_include})
endforeach()

# Without USE_SDL=0 emcc adds its own old SDL's headers and JavaScript. SDL's audio and joystick
# code call JavaScript helpers it does not declare; scripts/web-deps names them in a response file
# (the '$' in their names would not survive CMake, make and the shell).
add_compile_options(-sUSE_SDL=0)
# The page downloads the code: the smallest code, optimised across the game's libraries at link,
# and the small allocator (the game allocates little once it plays).
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto -sMALLOC=emmalloc)
set(PYREHUNT_WEB_COMMON_LINK
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sUSE_SDL=0 "@${PYREHUNT_WEB_DEPS}/lib/sdl2-link.rsp")

function(pyrehunt_web_targets)
    set(regular "${PYREHUNT_WEB_FONTS}/DejaVuSans.ttf")
    set(bold "${PYREHUNT_WEB_FONTS}/DejaVuSans-Bold.ttf")
    set(exports _main _pyrehunt_pause _pyrehunt_back _pyrehunt_report _pyrehunt_stats _pyrehunt_reset_stats)
    string(REPLACE ";" "," exports "${exports}")
    target_link_options(pyrehunt PRIVATE ${PYREHUNT_WEB_COMMON_LINK} -sENVIRONMENT=web -sEXIT_RUNTIME=0
        -sFORCE_FILESYSTEM=1 "-sEXPORTED_FUNCTIONS=${exports}"
        "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS,addRunDependency,removeRunDependency"
        "--preload-file=${regular}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
        "--preload-file=${bold}@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
    set_target_properties(pyrehunt PROPERTIES SUFFIX ".js" LINK_DEPENDS "${regular};${bold}")
    # The unit tests run under Node on the machine's own files (temporary folders, fonts).
    target_link_options(pyrehunt_tests PRIVATE ${PYREHUNT_WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1
        -sEXIT_RUNTIME=1)
    set_target_properties(pyrehunt_tests PROPERTIES SUFFIX ".js")
endfunction()
