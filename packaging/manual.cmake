# cmake -DPROGRAMA=... -DNOMBRE=... -DRESUMEN=... -DFECHA=... -DSALIDA=... -P manual.cmake
#
# Writes the manual page of a command-line program from its own --help and --version. The
# help text is kept as the program prints it (a preformatted block): our help texts are laid
# out by hand, in Spanish, and a reformatting tool that expects "Usage:" headings only garbles
# them.
foreach(variable PROGRAMA NOMBRE RESUMEN FECHA SALIDA)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "manual.cmake: falta -D${variable}")
  endif()
endforeach()

function(salida_de opcion variable)
  execute_process(COMMAND ${PROGRAMA} ${opcion}
    OUTPUT_VARIABLE texto ERROR_VARIABLE errores RESULT_VARIABLE codigo)
  if(NOT codigo EQUAL 0 OR texto STREQUAL "")
    message(FATAL_ERROR "${NOMBRE} ${opcion} terminó con ${codigo}: ${errores}")
  endif()
  string(STRIP "${texto}" texto)
  set(${variable} "${texto}" PARENT_SCOPE)
endfunction()

# Text for roff: backslashes shown as such, hyphens as the minus of an option (copied from
# the page, a typographic hyphen would not work as one), no line taken for a request.
function(para_roff texto variable)
  string(REPLACE "\\" "\\e" texto "${texto}")
  string(REPLACE "-" "\\-" texto "${texto}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" texto "${texto}")
  set(${variable} "${texto}" PARENT_SCOPE)
endfunction()

salida_de(--help ayuda)
salida_de(--version version)
para_roff("${ayuda}" ayuda)
para_roff("${RESUMEN}" resumen)
string(TOUPPER "${NOMBRE}" titulo)

file(WRITE ${SALIDA}
".TH \"${titulo}\" 1 \"${FECHA}\" \"${version}\" \"Órdenes de usuario\"
.SH NOMBRE
${NOMBRE} \\- ${resumen}
.SH DESCRIPCIÓN
La ayuda del programa, tal como la da \\fB${NOMBRE} \\-\\-help\\fR:
.PP
.nf
${ayuda}
.fi
.SH VERSIÓN
${version}
.SH VÉASE TAMBIÉN
.BR quil-client (1),
.BR quil-cli (1),
.BR quil-reloj-sim (1),
.BR quil-servidor-sim (1)
")
