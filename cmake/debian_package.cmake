# The Debian package, made by CPack from what `cmake --install` puts under /usr:
#   cpack -G DEB --config <build>/CPackConfig.cmake     (scripts/package.sh does it)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quindel)
set(CPACK_PACKAGE_VENDOR "The quindel developers")
set(CPACK_PACKAGE_CONTACT "The quindel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time drawing of Quindel sets")
set(CPACK_PACKAGE_DESCRIPTION
    "quindel draws, point by point and in real time, the attractors of the
random iteration z <- b z + d, where b is a complex parameter and the
digit d, 0 or 1, is drawn at random at every step. Moving the mouse over
the parameter pane picks b; a left drag zooms either pane.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the Wayland platform plugin is loaded at run time,
# which it cannot see, and without it Qt falls back to X11.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
