# The documentation folder share/doc/quil (copyright, changelog, the guides) and the systemd
# user units of the scheduled collection.

# The user guide: one HTML page made from the Markdown chapters of docs/manual, with its
# pictures. It is built into share/doc/quil/manual of the build tree too, the same place
# relative to bin/ (here src/) that the installation has, so the client finds it from the
# build tree and from an installation by one rule.
execute_process(COMMAND ${QUIL_PYTHON} -c "import markdown"
                RESULT_VARIABLE sin_markdown OUTPUT_QUIET ERROR_QUIET)
if(sin_markdown)
  message(FATAL_ERROR "El manual de usuario necesita python3-markdown (scripts/deps lo instala)")
endif()
set(QUIL_FUENTE_MANUAL ${PROJECT_SOURCE_DIR}/docs/manual)
set(QUIL_CARPETA_MANUAL ${CMAKE_BINARY_DIR}/share/doc/quil/manual)
file(GLOB QUIL_CAPITULOS_MANUAL CONFIGURE_DEPENDS ${QUIL_FUENTE_MANUAL}/*.md)
file(GLOB QUIL_IMAGENES_MANUAL CONFIGURE_DEPENDS ${QUIL_FUENTE_MANUAL}/imagenes/*.png)
add_custom_command(OUTPUT ${QUIL_CARPETA_MANUAL}/index.html
  COMMAND ${QUIL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/manualhtml.py
          ${QUIL_FUENTE_MANUAL} ${QUIL_CARPETA_MANUAL}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/manualhtml.py ${QUIL_CAPITULOS_MANUAL} ${QUIL_IMAGENES_MANUAL}
  COMMENT "Manual de usuario en HTML"
  VERBATIM)

# Debian keeps the changelog compressed, without a name or time in the gzip header.
set(QUIL_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${QUIL_CHANGELOG}
  COMMAND ${QUIL_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog > ${QUIL_CHANGELOG}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog
  COMMENT "Registro de cambios del paquete")
add_custom_target(quil-documentos ALL DEPENDS ${QUIL_CARPETA_MANUAL}/index.html ${QUIL_CHANGELOG})

install(FILES debian/copyright ${QUIL_CHANGELOG}
              ${PROJECT_SOURCE_DIR}/docs/recoleccion.md ${PROJECT_SOURCE_DIR}/docs/servidor-rest.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${QUIL_CARPETA_MANUAL} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The guide registered with doc-base, so documentation browsers list it.
install(FILES debian/quil-manual.doc-base DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base RENAME quil-manual)

# The user units go where "systemctl --user" looks for units of installed packages
# (lib/systemd/user under the prefix, whatever the library folder of the platform). They name
# quil-cli and this documentation by the installed paths, which are known only when the
# installation runs: a prefix given to "cmake --install --prefix" replaces the configured one.
# docs/programar holds them as a Debian installation has them, under /usr.
set(QUIL_UNIDADES ${PROJECT_SOURCE_DIR}/docs/programar/quil-recolectar.service
                  ${PROJECT_SOURCE_DIR}/docs/programar/quil-recolectar.timer)
install(CODE "
  foreach(unidad ${QUIL_UNIDADES})
    file(READ \${unidad} texto)
    string(REPLACE \"/usr/bin/\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\" texto \"\${texto}\")
    string(REPLACE \"/usr/share/doc/quil/\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/\" texto \"\${texto}\")
    get_filename_component(nombre \${unidad} NAME)
    file(WRITE \"${CMAKE_CURRENT_BINARY_DIR}/unidades/\${nombre}\" \"\${texto}\")
    file(INSTALL \"${CMAKE_CURRENT_BINARY_DIR}/unidades/\${nombre}\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/user\"
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
")
