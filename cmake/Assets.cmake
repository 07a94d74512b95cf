# What the game draws with, made at build time for the desktop and the browser alike: its
# icons and its own cut of the text font. Defines the targets game_icons and herodice_font
# and the variables GAME_ICONS_DIR and HERODICE_FONT.

# The icons the game draws, from the Game Icons set (CC BY 3.0), are kept in the repository
# (assets/icons/game-icons), so a build needs no network. Those assets/icons.txt names are
# copied into icons/ beside the binary; a name with no icon stops the build with its line.
# `scripts/game_icons.py update` brings a newly named icon in from the set.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(GAME_ICONS_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/scripts/game_icons.py)
set(GAME_ICONS_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/assets/icons/game-icons)
file(GLOB GAME_ICONS_SVGS CONFIGURE_DEPENDS ${GAME_ICONS_SOURCE}/*.svg)
set(GAME_ICONS_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
    OUTPUT ${GAME_ICONS_DIR}/icons.txt
    COMMAND Python3::Interpreter ${GAME_ICONS_SCRIPT} copy ${GAME_ICONS_SOURCE}
            ${CMAKE_CURRENT_SOURCE_DIR}/assets/icons.txt ${GAME_ICONS_DIR}
    DEPENDS ${GAME_ICONS_SCRIPT} ${GAME_ICONS_SVGS} ${GAME_ICONS_SOURCE}/LICENSE
            ${CMAKE_CURRENT_SOURCE_DIR}/assets/icons.txt
    COMMENT "Copying the game's icons"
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
