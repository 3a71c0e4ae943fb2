# Read by CTest after the soak test is defined: the test stays disabled unless CTest was asked for its label
# ("-L soak", "-Lsoak", "--label-regex soak") or the environment sets KV_SOAK. CTest has no other way to keep
# a labelled test out of a plain run.
set(kv_soak_asked FALSE)
if(DEFINED ENV{KV_SOAK})
    set(kv_soak_asked TRUE)
elseif(EXISTS /proc/self/cmdline)
    file(STRINGS /proc/self/cmdline kv_ctest_args)
    foreach(arg IN LISTS kv_ctest_args)
        if(arg MATCHES "^(-L|--label-regex=?)?soak$")
            set(kv_soak_asked TRUE)
        endif()
    endforeach()
endif()
if(NOT kv_soak_asked)
    set_tests_properties(soak.tst_soak PROPERTIES DISABLED TRUE)
endif()
