# Every executable carries its version information inside the file, so that the about box
# and the status bar read it from the program itself and not from a constant compiled in.
# On Windows this is the ordinary version resource; elsewhere an ELF note section
# ".note.quil.version" holding the same keys (see src/config/quilfileversion.cpp).
set(QUIL_COMPANY_NAME "Quil")

function(quil_add_version_info target product description)
  set(QUIL_PRODUCT_NAME "${product}")
  set(QUIL_FILE_DESCRIPTION "${description}")
  set(QUIL_V1 ${PROJECT_VERSION_MAJOR})
  set(QUIL_V2 ${PROJECT_VERSION_MINOR})
  set(QUIL_V3 ${PROJECT_VERSION_PATCH})
  set(QUIL_V4 ${PROJECT_VERSION_TWEAK})
  if(WIN32)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${out} @ONLY)
  else()
    set(QUIL_VERSION_TEXT
      "CompanyName=${QUIL_COMPANY_NAME}\\0FileDescription=${description}\\0FileVersion=${PROJECT_VERSION}\\0ProductName=${product}\\0ProductVersion=${PROJECT_VERSION}\\0")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_note.c)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version_note.c.in ${out} @ONLY)
  endif()
  target_sources(${target} PRIVATE ${out})
endfunction()
