# The Debian package: `cpack -G DEB` in a build folder. Its dependencies are worked out by
# dpkg-shlibdeps from the binary, and libcurl, which the binary opens itself, is named. The game ships its own text font and icons; the system
# fonts only stand in for a character the cut font lacks.
set(HERODICE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/herodice)
set(HERODICE_PACKAGING_OUT ${CMAKE_CURRENT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${HERODICE_PACKAGING_OUT})

# Debian wants the manual page and the changelog compressed at the highest level, without
# a time stamp (-n), so the same sources give the same package.
foreach(source packaging/herodice.6 packaging/changelog)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${HERODICE_PACKAGING_OUT}/${name}.gz
        COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/${source} > ${HERODICE_PACKAGING_OUT}/${name}.gz
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source}
        VERBATIM)
endforeach()
add_custom_target(herodice_packaging ALL
    DEPENDS ${HERODICE_PACKAGING_OUT}/herodice.6.gz ${HERODICE_PACKAGING_OUT}/changelog.gz)

install(FILES ${HERODICE_PACKAGING_OUT}/herodice.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${HERODICE_PACKAGING_OUT}/changelog.gz
        DESTINATION ${HERODICE_DOC_DIR})

set(CPACK_PACKAGE_NAME herodice)
set(CPACK_PACKAGE_VENDOR "HeroDice developers")
set(CPACK_PACKAGE_CONTACT "HeroDice developers <developers@herodice.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player dice-board role-playing game")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://herodice.io")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")

set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-noto-color-emoji")
# The long text under the summary; CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The hero, fresh from the hero academy, walks a ring of 38 squares. Every
roll of the dice spends a point of energy, and the square the hero stops on
starts an event: towns to trade in, battles, chances and missions.
Everything is saved as it happens.

All of the game's text is in simplified Chinese.")
# Debian keeps games in /usr/games. The binary finds its data as ../share/herodice from
# there as from /usr/bin, so only the packaged copy moves.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/MoveBinaryToGames.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
