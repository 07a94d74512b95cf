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

web_library(web::freetype libfreetype.a)
web_library(web::sdl2 libSDL2.a)
web_library(web::sdl2_ttf libSDL2_ttf.a web::sdl2 web::freetype)
web_library(web::sdl2_image libSDL2_image.a web::sdl2)
set_property(TARGET web::sdl2 APPEND PROPERTY
    INTERFACE_INCLUDE_DIRECTORIES "${HERODICE_WEB_PREFIX}/include/SDL2")

# The engine as on the desktop, with the browser's versions of what differs: the browser's
# fetch instead of libcurl, the page's tab lock instead of a lock file, and no listening
# socket.
file(GLOB ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*/*.cpp src/backends/browser/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX
     ".*/(engine/net/HttpClient|engine/net/CurlLibrary|engine/store/SaveLock|backends/browser/TimeServiceLoop)[.]cpp$")
add_library(herodice_engine STATIC ${ENGINE_SOURCES})
target_include_directories(herodice_engine PUBLIC src)
target_link_libraries(herodice_engine PRIVATE web::sqlite3 web::icui18n)

# The time service's replies, answered in the page without a socket.
add_library(herodice_timeservice STATIC src/timeservice/TimeService.cpp
            src/timeservice/TimeServiceRequest.cpp src/timeservice/InProcessTimeService.cpp
            src/timeservice/FallbackTimeGetter.cpp src/backends/browser/TimeServiceLoop.cpp)
target_link_libraries(herodice_timeservice PUBLIC herodice_engine)

# The game itself, unchanged: it reaches the engine through src/engine headers only.
set(GAME_FOLDERS hero board events tables collections missions monsters awakening death lifetree
    time rewards ui game devpanel save)
set(GAME_SOURCES)
foreach(folder ${GAME_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS src/${folder}/*.cpp)
    list(APPEND GAME_SOURCES ${folder_sources})
endforeach()
add_library(herodice_game STATIC ${GAME_SOURCES})
target_link_libraries(herodice_game PUBLIC herodice_engine)

# SDL draws, plays and reads input as on the desktop; the fonts are the page's files.
file(GLOB SDL_SOURCES CONFIGURE_DEPENDS src/backends/sdl/*.cpp)
list(FILTER SDL_SOURCES EXCLUDE REGEX ".*/FontLocator[.]cpp$")
add_library(herodice_sdl STATIC ${SDL_SOURCES})
target_link_libraries(herodice_sdl PUBLIC herodice_engine web::sdl2_ttf web::sdl2_image)

# Of the app, the shell the browser needs; the page is its command line.
add_executable(herodice
    src/shell/GameApp.cpp src/shell/GameDriverHost.cpp src/shell/TablesAtStart.cpp src/shell/DataDir.cpp
    src/shell/DataReferences.cpp src/shell/NewerSaveNotice.cpp src/shell/ServiceWords.cpp
    src/shell/GameIcons.cpp
    src/shell/FramePacer.cpp src/shell/GameLoop.cpp src/backends/headless/Driver.cpp
    src/browser/TimeConnection.cpp src/browser/BrowserGame.cpp src/browser/BrowserReplay.cpp
    src/browser/BrowserSaveExchange.cpp src/browser/FirstGestureAudio.cpp src/browser/PageSafeArea.cpp
    src/browser/main.cpp)
target_link_libraries(herodice PRIVATE herodice_game herodice_sdl herodice_timeservice)
# The page's files are at fixed places; the desktop's search beside the binary finds nothing.
target_compile_definitions(herodice PRIVATE HERODICE_INSTALLED_DATA_DIR="../share/herodice")
set_target_properties(herodice PROPERTIES SUFFIX ".js")

include(cmake/Assets.cmake)
add_dependencies(herodice game_icons herodice_font)
# The files the game reads, packed into herodice.data and loaded before it starts.
set(WEB_DATA ${CMAKE_BINARY_DIR}/web-data)
# Gathered again whenever one of them changes (a table, a layout, a picture).
file(GLOB_RECURSE WEB_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/data/*
     ${CMAKE_SOURCE_DIR}/assets/pictures/*)
add_custom_command(
    OUTPUT ${WEB_DATA}/stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_DATA}/herodice
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_DATA}/herodice/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/pictures
            ${WEB_DATA}/herodice/pictures
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/data
            ${WEB_DATA}/herodice/data
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${GAME_ICONS_DIR} ${WEB_DATA}/herodice/icons
    COMMAND ${CMAKE_COMMAND} -E copy ${HERODICE_FONT} ${WEB_DATA}/herodice/fonts/
    COMMAND ${CMAKE_COMMAND} -E touch ${WEB_DATA}/stamp
    DEPENDS game_icons herodice_font ${GAME_ICONS_DIR}/icons.txt ${HERODICE_FONT}
            ${WEB_DATA_SOURCES}
    COMMENT "Gathering the browser build's data"
    VERBATIM)
add_custom_target(herodice_web_data DEPENDS ${WEB_DATA}/stamp)
add_dependencies(herodice herodice_web_data)
target_link_options(herodice PRIVATE
    "SHELL:--preload-file ${WEB_DATA}/herodice@/herodice"
    -sALLOW_MEMORY_GROWTH=1
    -sFETCH=1
    # The clock's answers are never kept: no IndexedDB database for fetch at start.
    -sFETCH_SUPPORT_INDEXEDDB=0
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS']"
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/herodice-library.js"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['herodice_audio_helpers']")
set_property(TARGET herodice APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/herodice-library.js)
set_property(TARGET herodice APPEND PROPERTY LINK_DEPENDS ${WEB_DATA}/stamp)

# A check of the engine as the browser runs it, under node (scripts/web-check).
add_executable(herodice_web_check EXCLUDE_FROM_ALL scripts/web-check.cpp)
target_link_libraries(herodice_web_check PRIVATE herodice_engine)
