# The browser build: the engine compiled with emscripten against the libraries that
# scripts/web-deps builds from Debian's sources into build/web-deps/prefix.
#
# Libraries are linked by their archive's full path: emscripten reads "-lSDL2" as a request
# for its own SDL2 port, which would download it.
set(HERODICE_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-deps installed the browser build's libraries")
if(NOT EXISTS "${HERODICE_WEB_PREFIX}/lib/libsqlite3.a")
    message(FATAL_ERROR "No browser libraries in ${HERODICE_WEB_PREFIX}: run scripts/web-deps")
endif()

function(web_library target archive)
    set(file "${HERODICE_WEB_PREFIX}/lib/${archive}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is missing: run scripts/web-deps")
    endif()
    add_library(${target} STATIC IMPORTED)
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION "${file}"
        INTERFACE_INCLUDE_DIRECTORIES "${HERODICE_WEB_PREFIX}/include"
        INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

web_library(web::sqlite3 libsqlite3.a)
web_library(web::icudata libicudata.a)
web_library(web::icuuc libicuuc.a web::icudata)
web_library(web::icui18n libicui18n.a web::icuuc)

# Emscripten turns a throw into an abort unless told otherwise; the engine catches a few
# (a store that does not open, bad settings), and must go on in the browser too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The engine: everything but the backends, as on the desktop, less the HTTP client: libcurl
# has no browser build, and the browser's fetch takes its place.
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX ".*/HttpClient[.]cpp$")
add_library(herodice_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(herodice_platform PUBLIC src)
target_link_libraries(herodice_platform PUBLIC web::sqlite3 web::icui18n)

# The game itself, unchanged: it reaches the engine through src/platform headers only.
# Not built by default yet: emscripten's C++ library has no floating-point std::from_chars,
# which two game files use; build the target by name to see where.
set(GAME_FOLDERS state board events tables collections missions monsters awakening death time
    rewards ui game testpanel)
set(GAME_SOURCES)
foreach(folder ${GAME_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS src/${folder}/*.cpp)
    list(APPEND GAME_SOURCES ${folder_sources})
endforeach()
add_library(herodice_game STATIC EXCLUDE_FROM_ALL ${GAME_SOURCES})
target_link_libraries(herodice_game PUBLIC herodice_platform)

# A check of the engine as the browser runs it, under node (scripts/web-check).
add_executable(herodice_web_check EXCLUDE_FROM_ALL scripts/web-check.cpp)
target_link_libraries(herodice_web_check PRIVATE herodice_platform)
