# A release build takes the hardening Debian builds its own packages with (dpkg-buildflags
# with every hardening feature on: fortify, the stack protector, full RELRO with BIND_NOW),
# but not its optimisation or debug flags, which the build type already chooses.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR EMSCRIPTEN OR HERODICE_SANITIZE OR HERODICE_FUZZ)
    return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found: the release build is not hardened")
    return()
endif()
function(herodice_hardening_flags result kind pattern)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags INCLUDE REGEX "${pattern}")
    set(${result} ${flags} PARENT_SCOPE)
endfunction()
herodice_hardening_flags(hardening_cpp CPPFLAGS "^-D_FORTIFY_SOURCE")
herodice_hardening_flags(hardening_cxx CXXFLAGS
                         "^-fstack-protector|^-fstack-clash-protection|^-fcf-protection|^-Wformat|^-Werror=format-security")
herodice_hardening_flags(hardening_ld LDFLAGS "^-Wl,-z,")
add_compile_options(${hardening_cpp} ${hardening_cxx})
add_link_options(${hardening_ld})
message(STATUS "Release hardening: ${hardening_cpp} ${hardening_cxx} ${hardening_ld}")
