# Debian packages (scripts/package runs cpack on a Release build):
#   kelvora-console     the console, the shipped defaults of a user's program folder, the office's deployment
#                       settings template, a desktop entry and its icon;
#   kelvora-testserver  the local application server and kelvora-demo, which starts it with the installed
#                       console for training without a real server.
# The folders are the ones the console recognises as installed (src/foundation/system/programfolder.h):
# /usr/lib/kelvora (the programs), /usr/share/kelvora/defaults, /etc/kelvora/deployment.ini.

set(kv_pkg_dir ${PROJECT_SOURCE_DIR}/packaging)
set(kv_pkg_out ${PROJECT_BINARY_DIR}/packaging)
set(kv_programs lib/kelvora)
set(kv_defaults share/kelvora/defaults)
file(MAKE_DIRECTORY ${kv_pkg_out})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

# The programs sit in their own folder (the console starts its helper programs from there); the commands
# in /usr/bin are relative links to them.
# The test server's own library lies in a sub-folder: one directly below /usr/lib/kelvora would make
# CPack add ldconfig calls for it, which a private library does not need.
set_target_properties(kelvora-testserver PROPERTIES INSTALL_RPATH "$ORIGIN/lib")
install(TARGETS kelvora-console RUNTIME DESTINATION ${kv_programs} COMPONENT console)
install(TARGETS kelvora-testserver RUNTIME DESTINATION ${kv_programs} COMPONENT testserver)
install(TARGETS kv_testserver LIBRARY DESTINATION ${kv_programs}/lib COMPONENT testserver)
foreach(command kelvora-console kelvora-testserver)
    file(CREATE_LINK ../${kv_programs}/${command} ${kv_pkg_out}/${command} SYMBOLIC)
endforeach()
install(FILES ${kv_pkg_out}/kelvora-console DESTINATION bin COMPONENT console)
install(FILES ${kv_pkg_out}/kelvora-testserver DESTINATION bin COMPONENT testserver)

# What a new user's program folder starts with: the address files the console ships (the same set the
# test server generates and answers for) and the deployment settings template.
install(FILES ${kv_pkg_dir}/deployment.ini DESTINATION ${kv_defaults} COMPONENT console)
install(CODE "
    set(defaults \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${kv_defaults}\")
    execute_process(COMMAND \"$<TARGET_FILE:kelvora-testserver>\" --write-demo-addresses \"\${defaults}\"
                    RESULT_VARIABLE rc OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR \"cannot write the shipped address files: \${rc}\")
    endif()
    " COMPONENT console)
# The office's deployment settings, kept by the package manager across upgrades once edited.
install(FILES ${kv_pkg_dir}/deployment.ini DESTINATION /etc/kelvora COMPONENT console)
install(FILES ${kv_pkg_dir}/kelvora-console.desktop DESTINATION share/applications COMPONENT console)
install(FILES ${kv_pkg_dir}/kelvora-console.svg DESTINATION share/icons/hicolor/scalable/apps COMPONENT console)

# The demo: scripts/demo, told where the installed programs are by the kelvora-demo command.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/demo DESTINATION ${kv_programs} COMPONENT testserver)
install(PROGRAMS ${kv_pkg_dir}/kelvora-demo DESTINATION bin COMPONENT testserver)

# Each package's copyright and changelog (the changelog compressed without a time stamp).
foreach(component console testserver)
    set(KV_PACKAGE_NAME kelvora-${component})
    configure_file(${kv_pkg_dir}/changelog.in ${kv_pkg_out}/${component}/changelog @ONLY)
    execute_process(COMMAND gzip -9nf ${kv_pkg_out}/${component}/changelog)
    install(FILES ${kv_pkg_dir}/copyright ${kv_pkg_out}/${component}/changelog.gz
            DESTINATION share/doc/kelvora-${component} COMPONENT ${component})
endforeach()
# The commands' manual pages, compressed the same way.
foreach(page kelvora-console:console kelvora-demo:testserver kelvora-testserver:testserver)
    string(REPLACE ":" ";" page ${page})
    list(GET page 0 name)
    list(GET page 1 component)
    configure_file(${kv_pkg_dir}/${name}.1 ${kv_pkg_out}/man/${name}.1 COPYONLY)
    execute_process(COMMAND gzip -9nf ${kv_pkg_out}/man/${name}.1)
    install(FILES ${kv_pkg_out}/man/${name}.1.gz DESTINATION share/man/man1 COMPONENT ${component})
endforeach()
file(WRITE ${kv_pkg_out}/conffiles "/etc/kelvora/deployment.ini\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvora")
set(CPACK_PACKAGE_CONTACT "Kelvora developers <dev@kelvora.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL console testserver)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_CONSOLE_PACKAGE_NAME kelvora-console)
set(CPACK_DEBIAN_CONSOLE_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_CONSOLE_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_CONSOLE_PACKAGE_CONTROL_EXTRA ${kv_pkg_out}/conffiles)
# The first line is the synopsis; CPack indents the others and turns an empty line into " .".
set(CPACK_COMPONENT_CONSOLE_DESCRIPTION "Management console of the Kelvora delivery-agency platform
Call-centre, head-office, branch and store staff take delivery and courier
orders, watch the order board, dispatch orders to riders, manage riders,
stores and goods, settle money and print receipts. The interface is Korean.

Every user of the PC keeps their own program folder (~/.local/share/kelvora);
the office's server is set once in /etc/kelvora/deployment.ini.")

set(CPACK_DEBIAN_TESTSERVER_PACKAGE_NAME kelvora-testserver)
set(CPACK_DEBIAN_TESTSERVER_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_TESTSERVER_PACKAGE_DEPENDS "kelvora-console (= ${PROJECT_VERSION}), python3")
set(CPACK_COMPONENT_TESTSERVER_DESCRIPTION "Local test server of the Kelvora console, for training
A local application server with a generated organisation, orders that keep
coming, riders, stores and caller ID. The kelvora-demo command starts it
and the installed console pointed at it, so new staff can practise without
a real server (log in as demo / demo1234!).")

include(CPack)
