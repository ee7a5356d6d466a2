# The Debian package: `cpack -G DEB` in a build configured for the /usr prefix (scripts/package
# does both, with the compiler and linker flags of dpkg-buildflags). Its dependencies come from
# the libraries the programs link (dpkg-shlibdeps, in dpkg-dev); the one thing Qt loads at run
# time that no link shows is the platform plugin that opens windows, named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quil)
set(CPACK_PACKAGE_VENDOR Quil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cliente de relojes de asistencia en red")
# The long description as Debian wants it, lines under 80 columns; CPack puts the summary
# above it and indents each line by one blank. One text: a semicolon inside a multi-part
# set() would split it into a list.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Descarga los fichajes de los relojes de asistencia de la red, los muestra,\n"
  "filtra y exporta, y los sube al servidor de recursos humanos. Administra los\n"
  "usuarios de cada reloj y el propio reloj.\n"
  "\n"
  "Incluye quil-cli para el trabajo programado (con unidades de usuario de\n"
  "systemd que recolectan cada 15 minutos), los emuladores quil-reloj-sim y\n"
  "quil-servidor-sim para formación y pruebas, y un manual de usuario en HTML.")
set(CPACK_PACKAGE_CONTACT "Quil <soporte@quil.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the buttons of every question, the file dialogs) in Spanish.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# DESTDIR staging: the installation then runs with the real prefix, /usr, which the systemd
# units write into their command lines (DocumentosQuil.cmake).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

# Stripping keeps the compiler's identification in the .comment section of every program;
# Debian's own packages drop it. Runs after the programs were installed and stripped.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(programa quil-client quil-cli quil-reloj-sim quil-servidor-sim)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${programa}\"
                      RESULT_VARIABLE codigo)
      if(codigo)
        message(FATAL_ERROR \"objcopy no pudo quitar .comment de \${programa}\")
      endif()
    endforeach()
  endif()
")
