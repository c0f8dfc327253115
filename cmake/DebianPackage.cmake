# The Debian package, made by CPack from the install rules: `cpack -G DEB` in
# the build folder (scripts/package-debian.sh runs it and lintian). Its
# libraries are found by dpkg-shlibdeps from the binaries; the fonts the
# renderer draws the texts with are named here, since no binary links them.
# (PANEL_PACKAGE_MAINTAINER comes from Install.cmake, which signs the changelog with it.)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PANEL_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "glider cockpit instruments and the panel that hosts them")
# The extended description, after the summary's line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Five glider cockpit instruments, each a gauge module for a flight
simulator's panel host: an electronic total-energy variometer with glide
computer, a plain variometer, a com radio, an altimeter and an airspeed
indicator.
The panel command hosts them: it flies a built-in glider flight and writes
pictures, plots, a trace and the audio variometer's sound; replays IGC
flight logs; and shows the instruments live in a window or a browser,
driven by FlightGear, X-Plane, Condor or Silent Wings, or by a glide
computer's NMEA sentences.")
# The licence, MIT (Debian's name for it: Expat): the package's copyright
# file is LICENSE (Install.cmake); the generators that show one take it here.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PANEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dseg, fonts-liberation")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
