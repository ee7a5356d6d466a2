# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, which
# std::thread and std::jthread need). The Windows builds of the libraries live in one prefix,
# QUIL_WINDOWS_PREFIX, that scripts/windows fills; nothing of the build machine's own
# libraries may be found instead.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplete x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplete}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplete}-g++-posix)
set(CMAKE_RC_COMPILER ${triplete}-windres)

if(NOT QUIL_WINDOWS_PREFIX AND DEFINED ENV{QUIL_WINDOWS_PREFIX})
  set(QUIL_WINDOWS_PREFIX $ENV{QUIL_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triplete} ${QUIL_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs and GoogleTest's discovery run through Wine, by way of a script that keeps
# Wine's own helpers off ctest's pipes.
find_program(QUIL_WINE wine)
if(QUIL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-prueba.sh)
endif()
