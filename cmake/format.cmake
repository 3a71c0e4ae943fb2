# The "format" target formats every C++ file of the repository with the root's .clang-format, and
# "format-check" lists the files that differ from it without changing them.
find_program(KV_CLANG_FORMAT NAMES clang-format clang-format-14)
if(NOT KV_CLANG_FORMAT)
    return()
endif()
set(KV_FORMAT_DIRS app bench fuzz src testserver tests)
set(KV_FORMAT_GLOBS)
foreach(dir IN LISTS KV_FORMAT_DIRS)
    list(APPEND KV_FORMAT_GLOBS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
endforeach()
file(GLOB_RECURSE KV_FORMAT_FILES CONFIGURE_DEPENDS ${KV_FORMAT_GLOBS})
add_custom_target(format
    COMMAND ${KV_CLANG_FORMAT} -i --style=file ${KV_FORMAT_FILES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "clang-format over the repository"
    VERBATIM)
add_custom_target(format-check
    COMMAND ${KV_CLANG_FORMAT} --dry-run --style=file ${KV_FORMAT_FILES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "files that differ from .clang-format"
    VERBATIM)
