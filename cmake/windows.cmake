# The Windows programs ZELW.EXE (and ZELWEDIT.EXE): their portable logic is
# built and tested natively; the programs themselves are cross-built with
# MinGW-w64 as the sub-project win/, staged beside the menu program, and
# tested under Wine on a private X server.
# ---- Portable logic, native (the fuzz targets use it too) -------------------
file(GLOB ZEL_WIN_PORTABLE CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/wincommon/*.cpp ${CMAKE_SOURCE_DIR}/winshell/*.cpp
  ${CMAKE_SOURCE_DIR}/winedit/*.cpp)
list(FILTER ZEL_WIN_PORTABLE EXCLUDE REGEX "_win32\\.cpp$")
add_library(zelwinlogic STATIC ${ZEL_WIN_PORTABLE})
target_link_libraries(zelwinlogic PUBLIC zelcommon)

# ON, OFF, or AUTO: built when the cross compiler is there (make test
# asks for ON, and its Wine tests, after installing them).
set(ZEL_WINDOWS AUTO CACHE STRING "Build the Windows programs (needs MinGW-w64): ON, OFF or AUTO")
if(NOT ZEL_WINDOWS)
  return()
endif()
set(ZEL_WINE_TESTS AUTO CACHE STRING "Run the Windows programs' tests under Wine and Xvfb: ON, OFF or AUTO")

find_program(ZEL_MINGW_CXX x86_64-w64-mingw32-g++)
find_program(ZEL_MINGW_WINDRES x86_64-w64-mingw32-windres)
find_program(ZEL_MINGW_STRIP x86_64-w64-mingw32-strip)
if((NOT ZEL_MINGW_CXX OR NOT ZEL_MINGW_WINDRES) AND ZEL_WINDOWS STREQUAL "AUTO")
  message(STATUS "MinGW-w64 not found: the Windows programs are not built (scripts/install-deps windows)")
  return()
endif()
if(NOT ZEL_MINGW_CXX OR NOT ZEL_MINGW_WINDRES)
  message(FATAL_ERROR
    "The Windows programs need the MinGW-w64 cross compiler "
    "(x86_64-w64-mingw32-g++ and x86_64-w64-mingw32-windres), which was not found. "
    "Run scripts/install-deps as root (Debian packages g++-mingw-w64-x86-64 and "
    "binutils-mingw-w64-x86-64), or configure with -DZEL_WINDOWS=OFF.")
endif()


find_package(GTest QUIET)
include(GoogleTest)
if(GTest_FOUND)
file(GLOB_RECURSE ZEL_WIN_NATIVE_TESTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tests/win/wincommon/*.cpp ${CMAKE_SOURCE_DIR}/tests/win/winshell/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/win/winedit/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/win/support/*.cpp)
add_executable(zelwintests ${ZEL_WIN_NATIVE_TESTS})
target_link_libraries(zelwintests PRIVATE zelwinlogic zelhostsave GTest::gtest GTest::gtest_main)
gtest_discover_tests(zelwintests TEST_PREFIX "win." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)
endif()

# ---- Icons and cursor, drawn from text pictures --------------------------
set(ZEL_WINRES ${CMAKE_BINARY_DIR}/winres)
add_executable(zelicons ${CMAKE_SOURCE_DIR}/win/make_icons.cpp)
file(GLOB ZEL_ICON_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/winshell/icons/*.txt)
add_custom_command(
  OUTPUT ${ZEL_WINRES}/ZELW.ICO ${ZEL_WINRES}/ZELWEDIT.ICO ${ZEL_WINRES}/ZELW.CUR
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZEL_WINRES}
  COMMAND zelicons ${CMAKE_SOURCE_DIR}/winshell/icons ${ZEL_WINRES}
  DEPENDS zelicons ${ZEL_ICON_PICTURES}
  VERBATIM)
add_custom_target(zelw_icons DEPENDS ${ZEL_WINRES}/ZELW.ICO ${ZEL_WINRES}/ZELWEDIT.ICO ${ZEL_WINRES}/ZELW.CUR)

# ---- The cross build -----------------------------------------------------
include(ExternalProject)
set(ZEL_WIN_BIN ${CMAKE_BINARY_DIR}/win)
ExternalProject_Add(zelw_cross
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/win
  BINARY_DIR ${ZEL_WIN_BIN}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DZEL_SOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DZEL_ICON_DIR=${ZEL_WINRES}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  DEPENDS zelw_icons
  BUILD_BYPRODUCTS ${ZEL_WIN_BIN}/ZELW.EXE ${ZEL_WIN_BIN}/ZELWEDIT.EXE ${ZEL_WIN_BIN}/zelwtest.exe ${ZEL_WIN_BIN}/recorder.exe
    ${ZEL_WIN_BIN}/winfloor.exe)

add_custom_target(stage_win ALL
  COMMAND ${CMAKE_COMMAND} -DFROM=${ZEL_WIN_BIN} -DTO=${STAGE} -DSTRIP=${ZEL_MINGW_STRIP}
    -P ${CMAKE_SOURCE_DIR}/cmake/stage_win.cmake
  DEPENDS zelw_cross
  VERBATIM)
add_dependencies(stage_win stage)

# ---- Under Wine ----------------------------------------------------------
if(NOT ZEL_WINE_TESTS)
  return()
endif()
find_program(ZEL_WINE wine)
find_program(ZEL_WINESERVER wineserver)
find_program(ZEL_XVFB Xvfb)
if((NOT ZEL_WINE OR NOT ZEL_WINESERVER OR NOT ZEL_XVFB) AND ZEL_WINE_TESTS STREQUAL "AUTO")
  message(STATUS "Wine, Xvfb or GoogleTest not found: the Windows programs are not tested under Wine (scripts/install-deps windows)")
  return()
endif()
if(NOT ZEL_WINE OR NOT ZEL_WINESERVER OR NOT ZEL_XVFB)
  message(FATAL_ERROR
    "The Windows programs' tests need Wine and Xvfb (wine, wineserver, Xvfb), which were not all found. "
    "Run scripts/install-deps as root (Debian packages wine wine64 fonts-wine xvfb), "
    "or configure with -DZEL_WINE_TESTS=OFF.")
endif()

# One session per test run: a fresh WINEPREFIX and an X server of its own,
# both ended at the end by their own ids. The cases share it one at a time.
set(ZEL_WINE_SESSION ${CMAKE_BINARY_DIR}/wine)
set(ZEL_WINE_SCRIPT ${CMAKE_SOURCE_DIR}/tests/win/wine_session.sh)
add_test(NAME zelw.session_start COMMAND sh ${ZEL_WINE_SCRIPT} start ${ZEL_WINE_SESSION})
set_tests_properties(zelw.session_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 240 RESOURCE_LOCK wine)
add_test(NAME zelw.session_end COMMAND sh ${ZEL_WINE_SCRIPT} end ${ZEL_WINE_SESSION})
set_tests_properties(zelw.session_end PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60 RESOURCE_LOCK wine)

# Every WINE_CASE(name) at the start of a line of a feature file is a test.
file(GLOB ZEL_DRIVER_CASES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/driver/cases/*.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZEL_DRIVER_CASES})
set(ZEL_WINE_CASE_LINES)
foreach(source ${ZEL_DRIVER_CASES})
  file(STRINGS ${source} lines REGEX "^WINE_CASE\\([a-z0-9_]+\\)")
  list(APPEND ZEL_WINE_CASE_LINES ${lines})
endforeach()
# Cases named disk_* walk drives: they get a session of their own whose only
# hard disk is a small tree (drive Y:), beside Z: (the Unix root) and C:.
set(ZEL_WINE_DISK_SESSION ${CMAKE_BINARY_DIR}/wine-disk)
add_test(NAME zelw.disk_session_start COMMAND sh ${ZEL_WINE_SCRIPT} start ${ZEL_WINE_DISK_SESSION} disk)
set_tests_properties(zelw.disk_session_start PROPERTIES FIXTURES_SETUP winedisk TIMEOUT 240 RESOURCE_LOCK winedisk)
add_test(NAME zelw.disk_session_end COMMAND sh ${ZEL_WINE_SCRIPT} end ${ZEL_WINE_DISK_SESSION})
set_tests_properties(zelw.disk_session_end PROPERTIES FIXTURES_CLEANUP winedisk TIMEOUT 60 RESOURCE_LOCK winedisk)
foreach(line ${ZEL_WINE_CASE_LINES})
  string(REGEX REPLACE "^WINE_CASE\\(([a-z0-9_]+)\\).*" "\\1" case ${line})
  if(case MATCHES "^disk_")
    set(session ${ZEL_WINE_DISK_SESSION})
    set(lock winedisk)
  else()
    set(session ${ZEL_WINE_SESSION})
    set(lock wine)
  endif()
  add_test(NAME zelw.${case}
    COMMAND sh ${ZEL_WINE_SCRIPT} run ${session} ${case}
            ${ZEL_WIN_BIN} ${STAGE} ${CMAKE_SOURCE_DIR}/tests/fixtures/win)
  set_tests_properties(zelw.${case} PROPERTIES FIXTURES_REQUIRED ${lock} RESOURCE_LOCK ${lock} TIMEOUT 120)
endforeach()

# The menu program's Windows mode end to end in a terminal (tmux): an item
# through ZEL$.BAT, WIN.COM, Wine and the shell's run-once mode, and the menu
# back on the same item. A Wine session and a tmux server of its own.
add_test(NAME zelw.menu_mode4_cycle
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/win/menu_cycle.sh ${CMAKE_BINARY_DIR}/wine-cycle ${STAGE} ${ZEL_WIN_BIN})
set_tests_properties(zelw.menu_mode4_cycle PROPERTIES RESOURCE_LOCK wine TIMEOUT 240 SKIP_RETURN_CODE 77)
