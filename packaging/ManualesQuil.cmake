# Manual pages. Those of the command-line programs are written at build time from their own
# --help and --version (manualroff.py), so they say what the programs say; quil-client takes
# no options and has a short page written by hand. All are gzipped, as Debian keeps them.
find_program(QUIL_GZIP gzip REQUIRED)
# The system's Python, the one Debian's python3-markdown (the user guide) is installed for;
# a Python of one's own earlier in PATH would not see it.
find_program(QUIL_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(QUIL_PYTHON python3 REQUIRED)
set(carpeta_man ${CMAKE_CURRENT_BINARY_DIR}/man1)
file(MAKE_DIRECTORY ${carpeta_man})

set(QUIL_MANUALES ${carpeta_man}/quil-client.1.gz)
add_custom_command(OUTPUT ${carpeta_man}/quil-client.1.gz
  COMMAND ${QUIL_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/quil-client.1 > ${carpeta_man}/quil-client.1.gz
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/quil-client.1
  COMMENT "Manual de quil-client")

function(quil_manual_de programa resumen)
  set(salida ${carpeta_man}/${programa}.1)
  add_custom_command(OUTPUT ${salida}.gz
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 LC_ALL=C.UTF-8
            ${QUIL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/manualroff.py
            $<TARGET_FILE:${programa}> ${programa} ${resumen} ${QUIL_FECHA_VERSION} ${salida}
    COMMAND ${QUIL_GZIP} -9nf ${salida}
    DEPENDS ${programa} ${CMAKE_CURRENT_SOURCE_DIR}/manualroff.py
    COMMENT "Manual de ${programa}"
    VERBATIM)
  set(QUIL_MANUALES ${QUIL_MANUALES} ${salida}.gz PARENT_SCOPE)
endfunction()

quil_manual_de(quil-cli "descarga, exporta y sube la asistencia de los relojes sin ventanas")
quil_manual_de(quil-reloj-sim "emulador de reloj de asistencia en red")
quil_manual_de(quil-servidor-sim "emulador del servidor de recursos humanos")

add_custom_target(quil-manuales ALL DEPENDS ${QUIL_MANUALES})
install(FILES ${QUIL_MANUALES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
