# Common options every target links, and two helpers that keep the per-folder CMake files short.

# Precompiled headers, or else the compiler cache when the machine has one. Not both: a cached compile
# hashes the whole precompiled header for every file, which made a cold build three times slower than
# either alone. scripts/test builds with the cache wherever ccache is installed (a warm cache is what makes
# a two-core run fit its time) and with precompiled headers elsewhere.
option(KV_PCH "Precompile the Qt headers" ON)
find_program(KV_CCACHE ccache)
if(KV_CCACHE AND NOT KV_PCH AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    # The base folder makes paths relative, so a fresh clone in another folder still finds its entries.
    set(kv_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} ${KV_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${kv_launcher})
    set(CMAKE_C_COMPILER_LAUNCHER ${kv_launcher})
endif()

# Unity builds: a library's sources compiled a batch at a time, each batch one compilation unit, so the
# Qt headers are read once a batch instead of once a file. They also catch names that clash between files.
option(KV_UNITY "Compile the libraries in batches of sources" ON)
set(KV_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")

# kv_common: what every target builds with, the tests included.
add_library(kv_common INTERFACE)
target_compile_features(kv_common INTERFACE cxx_std_20)
target_compile_options(kv_common INTERFACE -Wall -Wextra -Wpedantic)
# No QByteArray read as a const char * behind one's back. String sums build their result in one
# allocation (QStringBuilder): a sum is a builder holding references to its parts until it is converted,
# so a sum kept in an `auto` or returned from a lambda without a stated return type outlives its parts;
# name the type (QString, QByteArray) there. No Qt API deprecated up to 6.4: Qt 6.4 reads
# QT_DISABLE_DEPRECATED_BEFORE, later versions QT_DISABLE_DEPRECATED_UP_TO.
target_compile_definitions(kv_common INTERFACE QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
                                               QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
                                               QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER
                                               QT_DISABLE_DEPRECATED_BEFORE=0x060400
                                               QT_DISABLE_DEPRECATED_UP_TO=0x060400)
if(KV_WERROR)
    target_compile_options(kv_common INTERFACE -Werror)
endif()

if(KV_SANITIZE)
    target_compile_options(kv_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
    target_link_options(kv_common INTERFACE -fsanitize=address,undefined)
endif()

# kv_strict: the stricter rules of the libraries, the program and the test server. Linked privately, so
# the tests that include their headers keep the plain rules.
add_library(kv_strict INTERFACE)
target_link_libraries(kv_strict INTERFACE kv_common)
target_compile_definitions(kv_strict INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT)
target_compile_options(kv_strict INTERFACE -Wold-style-cast -Wnon-virtual-dtor)

# Precompiled Qt headers: each test program of three files or more compiles its own, and so does each library
# when it is not built in batches (kv_batch_sources).
set(KV_PCH_HEADERS <QString> <QStringList> <QByteArray> <QVector> <QList> <QHash> <QMap> <QObject>
                   <QDateTime> <QJsonObject> <QJsonArray> <QJsonDocument> <QTimer> <functional> <memory>)
# kv_add_library(<name> [ONLY <files...>] [EXCEPT <files...>] DEPS <targets...>)
# Builds every .cpp/.h in the current folder (recursively) into the static library <name>. ONLY takes just
# the named files instead, EXCEPT leaves the named files out: a folder whose models and their logic build
# without widgets gives them a library of their own (ONLY), and its window library the rest (EXCEPT). The
# files are named relative to the folder, without their extension (the .h and the .cpp both go).
function(kv_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;ONLY;EXCEPT" ${ARGN})
    set(named "")
    foreach(stem IN LISTS ARG_ONLY ARG_EXCEPT)
        foreach(ext cpp h)
            if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.${ext})
                list(APPEND named ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.${ext})
            endif()
        endforeach()
    endforeach()
    if(ARG_ONLY)
        set(srcs ${named})
    else()
        file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
             ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
        if(named)
            list(REMOVE_ITEM srcs ${named})
        endif()
    endif()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC kv_common ${ARG_DEPS})
    target_link_libraries(${name} PRIVATE kv_strict)
    kv_batch_sources(${name})
endfunction()

# A library's sources in unity batches; or else, one by one, behind the precompiled Qt headers. Not both:
# with a few batches to a library, compiling its headers beforehand took longer than the batches saved
# (and 130 MB of disk a library).
function(kv_batch_sources name)
    if(KV_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH})
    elseif(KV_PCH)
        target_precompile_headers(${name} PRIVATE ${KV_PCH_HEADERS})
    endif()
endfunction()

# kv_add_tests(DEPS <targets...> [SKIP <sub-folders...>] [FOLDER <sub-folder>])
# The tst_*.cpp files of the current folder and its sub-folders (a subsystem's tests are kept by area, as its
# sources are) make one Qt Test program, <area>_tests (<area>_<sub-folder>_tests with FOLDER), and each file
# is its own CTest test, <area>.<file>, run in its own process as `<area>_tests <file>` (see
# tests/support/testentry.h). One program per folder, not one per file: a link of the whole console's
# libraries costs more than most tests' compile, and 270 of them were a third of a cold build.
# SKIP leaves the tests of those sub-folders out; FOLDER takes only the tests of that one (for tests that
# need libraries the others do not link). The program's target name is left in KV_TESTS_TARGET.
function(kv_add_tests)
    cmake_parse_arguments(ARG "" "FOLDER" "DEPS;SKIP" ${ARGN})
    set(root ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARG_FOLDER)
        set(root ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER})
    endif()
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${root}/tst_*.cpp)
    list(SORT tests)
    foreach(skipped ${ARG_SKIP})
        list(FILTER tests EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${skipped}/")
    endforeach()
    get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(target ${area}_tests)
    if(ARG_FOLDER)
        set(target ${area}_${ARG_FOLDER}_tests)
    endif()
    add_executable(${target} ${tests})
    target_link_libraries(${target} PRIVATE kv_common kv_testsupport Qt6::Test ${ARG_DEPS})
    # A test file includes its own moc output at its end. Running moc on each file directly spares the
    # program the automatic moc's own build step and its extra compilation unit.
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
    target_include_directories(${target} PRIVATE ${moc_dir})
    set(entry_header ${PROJECT_SOURCE_DIR}/tests/support/testentry.h)
    list(LENGTH tests count)
    if(KV_PCH AND count GREATER 2)
        # The entry header rides in the precompiled header, which every file of the program includes first.
        # A program of one or two files reads its headers faster than it would compile them beforehand.
        target_precompile_headers(${target} PRIVATE ${KV_PCH_HEADERS} <QtTest> ${entry_header})
    else()
        target_compile_options(${target} PRIVATE -include ${entry_header})
    endif()
    # The tests' own code is compiled with less optimisation than the libraries they test, which keep the
    # build type's: it makes a test file's compile about 40% shorter, and the tests spend their time in the
    # libraries, the test server and the event loop, not in their own code.
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
    foreach(src ${tests})
        get_filename_component(base ${src} NAME_WE)
        qt_generate_moc(${src} ${moc_dir}/${base}.moc TARGET ${target})
        set_source_files_properties(${moc_dir}/${base}.moc PROPERTIES HEADER_FILE_ONLY ON)
        target_sources(${target} PRIVATE ${moc_dir}/${base}.moc)
        add_test(NAME ${area}.${base} COMMAND ${target} ${base})
        set_tests_properties(${area}.${base} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KV_TEST=1;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --disable-background-networking --disable-component-update"
            TIMEOUT 300)
    endforeach()
    set(KV_TESTS_TARGET ${target} PARENT_SCOPE)
endfunction()

# The libraries below the windows link no widgets: they report to the user through interfaces whose
# presenters the window layer installs. So do the grid models and the logic they show (kv_orders_rows,
# kv_intake_rows), which the windows bind and the tests drive without a window. Checked once every target
# is defined; a Widgets library anywhere in one of their link lists, followed through every target they
# reach, fails the configure.
set(KV_WIDGET_FREE_LIBRARIES kv_platform kv_foundation kv_channel kv_session kv_orders_rows kv_intake_rows)
function(kv_check_widget_free)
    foreach(lib IN LISTS KV_WIDGET_FREE_LIBRARIES)
        if(NOT TARGET ${lib})
            continue()
        endif()
        set(queue ${lib})
        set(seen "")
        while(queue)
            list(POP_FRONT queue item)
            if(item IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${item})
            if(item MATCHES "Widgets")
                message(FATAL_ERROR "${lib} must not link Qt Widgets, but reaches ${item} through its link list")
            endif()
            if(NOT TARGET ${item})
                continue()
            endif()
            get_target_property(aliased ${item} ALIASED_TARGET)
            if(aliased)
                list(APPEND queue ${aliased})
                continue()
            endif()
            get_target_property(imported ${item} IMPORTED)
            set(props INTERFACE_LINK_LIBRARIES)
            if(NOT imported)
                list(APPEND props LINK_LIBRARIES)
            endif()
            foreach(prop IN LISTS props)
                get_target_property(deps ${item} ${prop})
                if(NOT deps)
                    continue()
                endif()
                foreach(dep IN LISTS deps)
                    # $<LINK_ONLY:X> and similar wrappers: keep what they name.
                    string(REGEX REPLACE "\\$<[A-Z_]+:([^>]*)>" "\\1" dep "${dep}")
                    if(dep STREQUAL "" OR dep MATCHES "^::@")
                        continue()
                    endif()
                    list(APPEND queue ${dep})
                endforeach()
            endforeach()
        endwhile()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL kv_check_widget_free)
