# Precompiled headers for the Qt sets. Parsing the Qt headers is most of the time of compiling
# one of our files, so each set is compiled once by a small anchor target and reused by every
# target of its kind (REUSE_FROM). The compiler takes a precompiled header only when the
# options that matter (optimisation, macros the headers test) agree; a target whose options
# differ reads the headers as usual with gcc but is refused by clang, so a file with options of
# its own must not take the shared header (see tavorin_precompile_libraries); to see which files
# miss the header with gcc, configure with -DCMAKE_CXX_FLAGS=-Winvalid-pch -DTAVORIN_WERROR=OFF.
option(TAVORIN_PCH "Precompile the Qt headers" ON)
# Off: the program's libraries read their own includes (the tests still take the precompiled
# headers), so that a library file using a Qt class it does not include fails to build.
option(TAVORIN_PCH_LIBRARIES "Precompile the Qt headers for the program's libraries too" ON)
set(CMAKE_PCH_WARN_INVALID OFF)

set(TAVORIN_PCH_CORE
  <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QMap> <QSaveFile>
  <QString> <QStringList> <QVector>
  <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <vector>)
set(TAVORIN_PCH_GUI ${TAVORIN_PCH_CORE}
  <QColor> <QFont> <QGuiApplication> <QImage> <QPainter> <QPainterPath>)
set(TAVORIN_PCH_WIDGETS ${TAVORIN_PCH_GUI}
  <QAction> <QApplication> <QComboBox> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMenuBar>
  <QMouseEvent> <QPointer> <QPushButton> <QTableWidget> <QTimer> <QWidget>)

if(TAVORIN_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  # ccache hashes the precompiled header only when the preprocessed output names it.
  add_compile_options(-fpch-preprocess)
endif()
if(TAVORIN_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  # clang stamps its precompiled headers with the time they were built, which ccache refuses.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# An anchor: an object library of one empty file that compiles <set> for its kind.
function(_tavorin_pch_anchor name)
  cmake_parse_arguments(A "" "" "LIBS;HEADERS" ${ARGN})
  set(src ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// Anchor of the precompiled header ${name}.\n")
  endif()
  add_library(${name} OBJECT ${src})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${name} PRIVATE ${A_HEADERS})
endfunction()

if(TAVORIN_PCH)
  _tavorin_pch_anchor(tavorin_pch_core LIBS Qt6::Core HEADERS ${TAVORIN_PCH_CORE})
  _tavorin_pch_anchor(tavorin_pch_gui LIBS Qt6::Gui HEADERS ${TAVORIN_PCH_GUI})
  _tavorin_pch_anchor(tavorin_pch_widgets LIBS Qt6::Widgets HEADERS ${TAVORIN_PCH_WIDGETS})
endif()
if(TAVORIN_PCH AND TAVORIN_BUILD_TESTS)
  _tavorin_pch_anchor(tavorin_pch_qtest LIBS tavorin_qttest
    HEADERS ${TAVORIN_PCH_WIDGETS} <QSignalSpy> <QTemporaryDir> <QTest> <QtTest>)
  _tavorin_pch_anchor(tavorin_pch_gtest LIBS Qt6::Gui GTest::gtest
    HEADERS ${TAVORIN_PCH_GUI} <QTemporaryDir> <gtest/gtest.h>)
  _tavorin_test_settings(tavorin_pch_qtest)
  _tavorin_test_settings(tavorin_pch_gtest)
endif()

# tavorin_reuse_pch(<target> <anchor>): compile <target> with the anchor's precompiled header.
function(tavorin_reuse_pch target anchor)
  if(TAVORIN_PCH AND TARGET ${anchor})
    target_precompile_headers(${target} REUSE_FROM ${anchor})
  endif()
endfunction()

# True when <target> reaches <lib> through its link libraries.
function(_tavorin_reaches target lib out)
  set(seen "")
  set(todo ${target})
  set(found FALSE)
  while(todo AND NOT found)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      set(t ${aliased})
    endif()
    if(t STREQUAL lib OR t STREQUAL "Qt6::${lib}" OR t STREQUAL "Qt::${lib}")
      set(found TRUE)
      break()
    endif()
    get_target_property(type ${t} TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT t MATCHES "::")
      get_target_property(deps ${t} LINK_LIBRARIES)
    endif()
    get_target_property(ideps ${t} INTERFACE_LINK_LIBRARIES)
    foreach(d IN LISTS deps ideps)
      if(d AND NOT d MATCHES "^\\$<" AND NOT d MATCHES "-NOTFOUND$")
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# tavorin_precompile_libraries(<dir>...): every static library under the folders takes the
# richest Qt set it links.
function(tavorin_precompile_libraries)
  if(NOT TAVORIN_PCH OR NOT TAVORIN_PCH_LIBRARIES)
    return()
  endif()
  set(dirs ${ARGN})
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(subs DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subs})
    get_property(targets DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      get_target_property(own ${t} PRECOMPILE_HEADERS)
      get_target_property(reused ${t} PRECOMPILE_HEADERS_REUSE_FROM)
      if(NOT type STREQUAL "STATIC_LIBRARY" OR own OR reused)
        continue()
      endif()
      _tavorin_reaches(${t} Widgets widgets)
      _tavorin_reaches(${t} Gui gui)
      # A file with options of its own (a vector kernel at -O3) cannot take the shared header.
      # Sources are listed relative to the target's folder, not this one: look them up there,
      # or the file's own options go unseen and it is compiled against a header built with
      # other options (gcc then silently parses the headers; clang refuses the header).
      get_target_property(sources ${t} SOURCES)
      get_target_property(srcdir ${t} SOURCE_DIR)
      foreach(f IN LISTS sources)
        if(NOT IS_ABSOLUTE ${f})
          set(f ${srcdir}/${f})
        endif()
        get_source_file_property(opts ${f} TARGET_DIRECTORY ${t} COMPILE_OPTIONS)
        get_source_file_property(flags ${f} TARGET_DIRECTORY ${t} COMPILE_FLAGS)
        if(opts OR flags)
          set_source_files_properties(${f} TARGET_DIRECTORY ${t} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
      endforeach()
      if(widgets)
        tavorin_reuse_pch(${t} tavorin_pch_widgets)
      elseif(gui)
        tavorin_reuse_pch(${t} tavorin_pch_gui)
      else()
        tavorin_reuse_pch(${t} tavorin_pch_core)
      endif()
    endforeach()
  endwhile()
endfunction()
