# Common build settings shared by every area of the tree.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

find_program(ZENTO_CCACHE ccache)
if(ZENTO_CCACHE)
  # The cache takes a precompiled header's users only when told that the
  # header's macros and time stamps may be trusted.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${ZENTO_CCACHE})
endif()

# Everything the program and the plug-ins produce lands in <build>/bin, the
# plug-ins in <build>/bin/plugins beside the executable that loads them.
set(ZENTO_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(ZENTO_PLUGIN_DIR ${ZENTO_BIN_DIR}/plugins)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${ZENTO_BIN_DIR})

add_compile_options(-Wall -Wextra)
# Function names and line tables are all the debug information a crash's
# backtrace needs; full debug information makes a clean build a fifth slower.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)

# The linker: mold, else lld, else the compiler's default. A build links
# some two hundred test programs; the default linker spends most of a clean
# build's link time on them. ZENTO_LINKER=default keeps the compiler's own.
set(ZENTO_LINKER "auto" CACHE STRING "Linker: auto (mold, else lld), mold, lld or default")
include(CheckLinkerFlag)
if(ZENTO_LINKER STREQUAL "auto")
  set(zento_linkers mold lld)
elseif(ZENTO_LINKER STREQUAL "default")
  set(zento_linkers)
else()
  set(zento_linkers ${ZENTO_LINKER})
endif()
foreach(linker ${zento_linkers})
  check_linker_flag(CXX -fuse-ld=${linker} ZENTO_LINKER_${linker}_WORKS)
  if(ZENTO_LINKER_${linker}_WORKS)
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

# The areas' libraries are shared, so the test programs link against one
# copy of the program's code instead of each taking in its own; the fuzz
# build keeps them static.
option(ZENTO_SHARED_LIBS "Build the areas' libraries as shared libraries" ON)
# The test programs each carry the debug information of every library they
# link; compressed, a build tree takes half the disk.
add_link_options(-Wl,--compress-debug-sections=zlib)
# Every message carries its source file, line and function into the log, also
# in release builds.
add_compile_definitions(QT_NO_FOREACH QT_DEPRECATED_WARNINGS QT_MESSAGELOGCONTEXT)

if(ZENTO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # A leak of ours fails the test; what the toolkit keeps until exit is listed
  # in the suppression file. The X11 platform plug-in loads the system's GL
  # driver, which nothing here draws with; the driver keeps memory until it is
  # unloaded at exit, and then no suppression can name its frames, so tests
  # and the programs they start run without the GL integration.
  set(ZENTO_TEST_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0;QT_XCB_GL_INTEGRATION=none")
endif()

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Concurrent PrintSupport Test)

# Precompiled Qt headers. Reading the toolkit's headers is most of what a
# source file of ours costs to compile (a test: 7 s, 4 s with them
# precompiled), and one precompiled header takes some 15 s to make, so each is
# made once and shared: one for the Qt Core libraries, one for the widget
# libraries, one for the tests (-O1, QtTest). A sharer must be compiled with
# the same flags and the same Qt module definitions as the header's own
# target, which the compiler checks (-Winvalid-pch warns where it falls back to
# reading the headers); hence the program-wide definitions above and every
# test linking the same Qt modules.
option(ZENTO_PCH "Precompile the Qt headers, one header per kind of target" ON)
set(ZENTO_QT_CORE_PCH <QtCore/QtCore>)
set(ZENTO_QT_PCH ${ZENTO_QT_CORE_PCH} <QtGui/QtGui> <QtWidgets/QtWidgets>)
set(ZENTO_QT_TEST_PCH ${ZENTO_QT_PCH} <QtNetwork/QtNetwork> <QtTest/QtTest>)
set(ZENTO_TEST_QT_MODULES Qt5::Test Qt5::Widgets Qt5::Network)

# The targets that own the shared headers: built from an empty source, with
# the flags of the targets that share them.
if(ZENTO_PCH)
  set(pch_host_source ${CMAKE_BINARY_DIR}/zento_pch_host.cpp)
  file(CONFIGURE OUTPUT ${pch_host_source} CONTENT "int zentoPchHost() { return 0; }\n")
  set(pch_host_main ${CMAKE_BINARY_DIR}/zento_pch_test_host.cpp)
  file(CONFIGURE OUTPUT ${pch_host_main} CONTENT "int main() { return 0; }\n")
  # Object libraries: a shared one would define its own <name>_EXPORTS, which
  # no sharer defines, and the compiler would not take the header.
  add_library(zento_pch_core OBJECT EXCLUDE_FROM_ALL ${pch_host_source})
  target_link_libraries(zento_pch_core PRIVATE Qt5::Core)
  target_precompile_headers(zento_pch_core PRIVATE ${ZENTO_QT_CORE_PCH})
  add_library(zento_pch_gui OBJECT EXCLUDE_FROM_ALL ${pch_host_source})
  target_link_libraries(zento_pch_gui PRIVATE Qt5::Widgets)
  target_precompile_headers(zento_pch_gui PRIVATE ${ZENTO_QT_PCH})
  add_executable(zento_pch_test EXCLUDE_FROM_ALL ${pch_host_main})
  target_link_libraries(zento_pch_test PRIVATE ${ZENTO_TEST_QT_MODULES})
  target_compile_options(zento_pch_test PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  target_precompile_headers(zento_pch_test PRIVATE ${ZENTO_QT_TEST_PCH})
endif()

# No unity builds: the sources of an area keep helpers of the same names
# (key(), ElementCount, ...) in their anonymous namespaces, which clash once
# several files share one translation unit.

# zento_add_library(<name> <pch-kind:CORE|GUI|NONE> SOURCES ...)
# The library of one area of the tree; links and includes propagate.
function(zento_add_library name pch)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  if(ZENTO_SHARED_LIBS)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  # The program's own libraries (not the tests'), which an installation
  # carries beside the program when they are shared.
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/tests/" in_tests)
  if(NOT in_tests EQUAL 0)
    set_property(GLOBAL APPEND PROPERTY ZENTO_PROGRAM_LIBRARIES ${name})
  endif()
  if(NOT ZENTO_PCH)
  elseif(pch STREQUAL "GUI")
    target_precompile_headers(${name} REUSE_FROM zento_pch_gui)
  elseif(pch STREQUAL "CORE")
    target_precompile_headers(${name} REUSE_FROM zento_pch_core)
  endif()
endfunction()

# zento_add_qtest(<name> SOURCES ... LIBS ... [LABELS ...] [TIMEOUT s])
# One QtTest executable, run headless by CTest, drawing with the program's fonts.
function(zento_add_qtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ZENTO_TEST_QT_MODULES} zento_fonts_at_startup zento_test_messages ${ARG_LIBS})
  # A test's own code needs little optimisation: what it tests comes
  # optimised from the libraries. At -O1 a test compiles a third faster.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  if(ZENTO_PCH)
    target_precompile_headers(${name} REUSE_FROM zento_pch_test)
    # A test without Qt objects in headers of its own has an empty moc
    # bundle, which costs nothing to compile but a second to load the
    # precompiled header into.
    set(moc_headers "")
    foreach(source ${ARG_SOURCES})
      if(source MATCHES "\\.h$")
        file(STRINGS ${source} qt_objects REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        list(APPEND moc_headers ${qt_objects})
      endif()
    endforeach()
    if(NOT moc_headers)
      set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(ZENTO_SANITIZE)
    # The sanitizers' allocator and checks make a run several times slower.
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 4")
  endif()
  # What the program writes (settings, logs, stored files) stays in a home of
  # the test's own under the build tree, never in the user's. Its temporary
  # folder too: the shared-memory keys of the master/slave pages and of the
  # copy count are made from files there, so tests running side by side do
  # not see each other's copies.
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  file(MAKE_DIRECTORY ${home} ${home}/tmp)
  set(private_home "HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;TMPDIR=${home}/tmp")
  # A fresh build has no record of how long each test takes; its time limit
  # stands in, so that the long tests start first and do not end the run alone.
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    COST ${ARG_TIMEOUT}
    LABELS "${ARG_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZENTO_PLUGIN_DIR=${ZENTO_PLUGIN_DIR};ZENTO_BIN_DIR=${ZENTO_BIN_DIR};${private_home};${ZENTO_TEST_SANITIZER_ENVIRONMENT}")
endfunction()

# The test properties of a test that needs real X11 windows: CTest hands it
# one of the run's virtual displays for its whole run (scripts/test.sh starts
# them; tests/support/X11TestDisplay.h reads which), and such tests start
# first, since they take turns on the few displays there are.
set(ZENTO_X11_TEST RESOURCE_GROUPS x11:1 COST 1000)

# zento_add_link_qtest(<name> SOURCES ... LIBS ... [LABELS ...] [TIMEOUT s] [PLUGINS target ...])
# A QtTest that reaches the simulated instrument through the program's link
# plug-ins: built beside the program, where the connection manager finds them,
# after the plug-ins it loads (the network link unless PLUGINS names others),
# with the session and data-hub test helpers of tests/communication and
# tests/globaldata in reach.
function(zento_add_link_qtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS;PLUGINS" ${ARGN})
  if(NOT ARG_PLUGINS)
    set(ARG_PLUGINS Lanlink)
  endif()
  zento_add_qtest(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} LABELS ${ARG_LABELS} TIMEOUT ${ARG_TIMEOUT})
  target_include_directories(${name} PRIVATE
    ${PROJECT_SOURCE_DIR}/tests/communication ${PROJECT_SOURCE_DIR}/tests/globaldata)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZENTO_BIN_DIR})
  add_dependencies(${name} ${ARG_PLUGINS})
endfunction()

# zento_add_subdirectories(dir ...): adds each folder; a listed folder without
# a CMakeLists.txt fails the configure step, so a renamed or lost folder cannot
# drop out of the build unnoticed. A new area adds its folder to the list.
function(zento_add_subdirectories)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "Listed folder ${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
