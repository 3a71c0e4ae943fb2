# Common options every target links, and two helpers that keep the per-folder CMake files short.

add_library(kv_common INTERFACE)
target_compile_features(kv_common INTERFACE cxx_std_20)
target_compile_options(kv_common INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(kv_common INTERFACE QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
                                               QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
if(KV_WERROR)
    target_compile_options(kv_common INTERFACE -Werror)
endif()

if(KV_SANITIZE)
    target_compile_options(kv_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
    target_link_options(kv_common INTERFACE -fsanitize=address,undefined)
endif()

# kv_add_library(<name> DEPS <targets...>)
# Builds every .cpp/.h in the current folder (recursively) into the static library <name>.
function(kv_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC kv_common ${ARG_DEPS})
endfunction()

# kv_add_tests(DEPS <targets...>)
# Every tst_*.cpp in the current folder becomes one Qt Test executable registered with CTest.
function(kv_add_tests)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    foreach(src ${tests})
        get_filename_component(base ${src} NAME_WE)
        set(target ${area}_${base})
        add_executable(${target} ${src})
        target_link_libraries(${target} PRIVATE kv_common kv_testsupport Qt6::Test ${ARG_DEPS})
        add_test(NAME ${area}.${base} COMMAND ${target})
        set_tests_properties(${area}.${base} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KV_TEST=1;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --disable-background-networking --disable-component-update"
            TIMEOUT 300)
    endforeach()
endfunction()
