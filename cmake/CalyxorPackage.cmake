# The Debian package: what `cmake --install` lays out, under /usr, made into
# a .deb by CPack. scripts/package builds it from a clean clone and checks it
# with lintian, which reports no errors and no warnings on it. Its notes
# (I:), left as they are:
# - binary-has-unneeded-section .comment: CPack strips with plain `strip`,
#   which keeps the compiler's version note (a few bytes; dh_strip would
#   remove it).
# - hardening-no-fortify-functions on calyxor-cli: it is built with
#   _FORTIFY_SOURCE like calyxor, but its only such C calls (memcpy, read)
#   go to buffers whose size the compiler cannot know, which fortification
#   leaves unchecked; so lintian finds no checked call to show it.
#
# Nothing here names an architecture: CPack asks dpkg for the machine's, and
# dpkg-shlibdeps finds the libraries the programs were linked against there.

set(CALYXOR_PACKAGE_MAINTAINER "The Calyxor developers <developers@calyxor.invalid>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")
set(CALYXOR_HOMEPAGE https://github.com/calyxor/calyxor)

# Every Debian package carries its copyright and changelog.
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in
               ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
calyxor_gzip(${PROJECT_BINARY_DIR}/debian/changelog changelog)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${changelog}
        DESTINATION share/doc/calyxor)

# The maintainer scripts tell udev about the rule on installation and
# removal; one text serves both.
set(CALYXOR_SCRIPT postinst)
set(CALYXOR_SCRIPT_WHEN configure)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/maintscript.in
               ${PROJECT_BINARY_DIR}/debian/postinst @ONLY)
set(CALYXOR_SCRIPT postrm)
set(CALYXOR_SCRIPT_WHEN "remove|purge")
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/maintscript.in
               ${PROJECT_BINARY_DIR}/debian/postrm @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calyxor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${CALYXOR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${CALYXOR_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pose and animate hobby robots built from servos")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Calyxor drives a servo controller board over USB or a serial port. Its action
console poses up to 40 servos, records the poses as timed actions, plays them
in step with music and downloads them into the board's action groups; a robot
console does the same for a 16-servo humanoid, and a servo tool reads and sets
a bus servo's ID, limits and alarms.

The command-line tool calyxor-cli drives the same board from scripts. The
interface speaks English, Simplified Chinese and Traditional Chinese.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # calyxor_VERSION_ARCH.deb
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries come from dpkg-shlibdeps. What the programs load at run time
# without linking it is recommended: GStreamer's WAV and MP3 readers for the
# music, and Qt's own texts (dialog buttons) in Chinese. The translations of
# Calyxor's texts are compiled into the programs, so they need no package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-good, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/debian/postinst ${PROJECT_BINARY_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
