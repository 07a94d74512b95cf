# What the game draws with, made at build time for the desktop and the browser alike: its
# icons and its own cut of the text font. Defines the targets game_icons and herodice_font
# and the variables GAME_ICONS_DIR and HERODICE_FONT.

# The icons the game draws, from the Game Icons set (CC BY 3.0), which its npm package serves
# as one JSON file. The package is fetched once into the build folder (or taken from
# HERODICE_GAME_ICONS_TARBALL for an offline build) and only the icons assets/icons.txt
# names are extracted, into icons/ beside the binary. The package's name holds its version, so
# nothing but a new version fetches again.
set(GAME_ICONS_VERSION 1.2.4)
set(GAME_ICONS_INTEGRITY
    "sha512-/HDDZxowXgDJcOEwPspUCq5RuDdl25OyZKdtxqqiPJQNTrWIym7r4StLzIVs77DyNzOWWhH5wDqwYR3WHeDfkg==")
set(HERODICE_GAME_ICONS_TARBALL "" CACHE FILEPATH
    "A local copy of the Game Icons npm package ${GAME_ICONS_VERSION}; empty: fetch it with npm")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(GAME_ICONS_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/scripts/game_icons.py)
if(HERODICE_GAME_ICONS_TARBALL)
    set(GAME_ICONS_PACKAGE ${HERODICE_GAME_ICONS_TARBALL})
else()
    set(GAME_ICONS_PACKAGE ${CMAKE_BINARY_DIR}/downloads/game-icons-${GAME_ICONS_VERSION}.tgz)
    add_custom_command(
        OUTPUT ${GAME_ICONS_PACKAGE}
        COMMAND Python3::Interpreter ${GAME_ICONS_SCRIPT} fetch ${GAME_ICONS_VERSION}
                ${GAME_ICONS_INTEGRITY} ${GAME_ICONS_PACKAGE}
        COMMENT "Fetching the Game Icons set ${GAME_ICONS_VERSION} with npm pack"
        VERBATIM)
endif()
set(GAME_ICONS_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
    OUTPUT ${GAME_ICONS_DIR}/icons.txt
    COMMAND Python3::Interpreter ${GAME_ICONS_SCRIPT} extract ${GAME_ICONS_PACKAGE}
            ${CMAKE_CURRENT_SOURCE_DIR}/assets/icons.txt ${GAME_ICONS_DIR}
    DEPENDS ${GAME_ICONS_SCRIPT} ${GAME_ICONS_PACKAGE} ${CMAKE_CURRENT_SOURCE_DIR}/assets/icons.txt
    COMMENT "Extracting the game's icons"
    VERBATIM)
add_custom_target(game_icons ALL DEPENDS ${GAME_ICONS_DIR}/icons.txt)
# The game's own text font: Noto Sans CJK SC cut down to the characters the game can show,
# so text never depends on the fonts a machine has. Cut again only when a text changes.
function(herodice_check_fonttools result candidate)
    execute_process(COMMAND ${candidate} -c "import fontTools.subset"
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()
find_program(HERODICE_FONT_PYTHON NAMES python3 VALIDATOR herodice_check_fonttools)
if(NOT HERODICE_FONT_PYTHON)
    message(FATAL_ERROR "no python3 with fontTools; install python3-fonttools")
endif()
find_program(FC_MATCH fc-match REQUIRED)
if(NOT HERODICE_CJK_SOURCE_FONT)
    execute_process(COMMAND ${FC_MATCH} -f "%{file}" "Noto Sans CJK SC:style=Regular"
                    OUTPUT_VARIABLE matched OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(HERODICE_CJK_SOURCE_FONT "${matched}" CACHE FILEPATH "Noto Sans CJK SC, cut to the game's font")
endif()
file(GLOB_RECURSE FONT_TEXT_SOURCES CONFIGURE_DEPENDS src/*.cpp src/*.h assets/data/*.tsv)
file(GLOB FONT_TEXT_ASSETS CONFIGURE_DEPENDS assets/*.txt)
set(HERODICE_FONT ${CMAKE_BINARY_DIR}/fonts/herodice-sc.otf)
add_custom_command(
    OUTPUT ${HERODICE_FONT}
    COMMAND ${HERODICE_FONT_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/make_subset.py
            ${CMAKE_CURRENT_SOURCE_DIR} ${HERODICE_CJK_SOURCE_FONT} ${HERODICE_FONT}
    DEPENDS assets/fonts/make_subset.py assets/fonts/game_characters.py
            ${FONT_TEXT_SOURCES} ${FONT_TEXT_ASSETS} ${HERODICE_CJK_SOURCE_FONT}
    COMMENT "Cutting the game's font to the characters it shows"
    VERBATIM)
add_custom_target(herodice_font DEPENDS ${HERODICE_FONT})
