# Read by CTest after the soak test is defined: the test stays disabled unless CTest was asked for its label
# ("-L soak", "-Lsoak", "--label-regex soak") or the environment sets KV_SOAK. CTest has no other way to keep
# a labelled test out of a plain run.
set(kv_soak_asked FALSE)
if(DEFINED ENV{KV_SOAK})
    set(kv_soak_asked TRUE)
elseif(EXISTS /proc/self/cmdline)
    # The label follows -L or --label-regex (as its own argument or joined to it).
    file(STRINGS /proc/self/cmdline kv_ctest_args)
    set(kv_after_label FALSE)
    foreach(arg IN LISTS kv_ctest_args)
        if(arg MATCHES "^(-L|--label-regex=?)soak$" OR (kv_after_label AND arg STREQUAL "soak"))
            set(kv_soak_asked TRUE)
        endif()
        if(arg STREQUAL "-L" OR arg STREQUAL "--label-regex")
            set(kv_after_label TRUE)
        else()
            set(kv_after_label FALSE)
        endif()
    endforeach()
endif()
if(NOT kv_soak_asked)
    set_tests_properties(soak.tst_soak PROPERTIES DISABLED TRUE)
endif()
