# The Debian package: `cpack -G DEB` in a build configured for the /usr prefix (scripts/package
# does both). Its dependencies come from the libraries the programs link (dpkg-shlibdeps, in
# dpkg-dev); the one thing Qt loads at run time that no link shows is the platform plugin that
# opens windows, named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quil)
set(CPACK_PACKAGE_VENDOR Quil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cliente de relojes de asistencia en red")
# One text: a semicolon inside a multi-part set() would split it into a list.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Descarga los fichajes de los relojes de asistencia de la red, los muestra, filtra y "
  "exporta, y los sube al servidor de recursos humanos. Administra los usuarios de cada "
  "reloj y el propio reloj. Incluye quil-cli para el trabajo programado y los emuladores "
  "quil-reloj-sim y quil-servidor-sim para formación y pruebas.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quil")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
