# Installing the program as Linux desktop programs are installed (prefix set by
# CMAKE_INSTALL_PREFIX or `cmake --install --prefix`):
#   bin/sylvoseer, bin/sylvoseer-cli                                component "programs"
#   share/sylvoseer/{skin,imga,icons,trees}                         component "data"
#   share/applications/io.github.sylvoseer.desktop, share/metainfo/io.github.sylvoseer.metainfo.xml,
#   share/mime/packages/sylvoseer.xml, share/icons/hicolor/<size>/{apps,mimetypes}/...,
#   share/systemd/user/sylvoseer-grow.{service,timer},
#   share/bash-completion/completions/sylvoseer-cli,
#   share/zsh/vendor-completions/_sylvoseer-cli                    component "data"
#   share/man/man1/{sylvoseer,sylvoseer-cli}.1.gz, share/man/ja/man1/ (the Japanese pages),
#   share/locale/<language>/LC_MESSAGES/sylvoseer.mo (po/CMakeLists.txt)      component "data"
#   share/doc/sylvoseer/{copyright,changelog.gz}                    component "doc"
# An installed copy makes its per-user program folder on first start and links the installed
# skin, part library, icons and sample trees into it (backends/linux/UserProgramFolder.h).
include(GNUInstallDirs)

set(SYLVOSEER_DATA_DIR ${CMAKE_INSTALL_DATADIR}/sylvoseer)

foreach(program sylvoseer sylvoseer-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  endif()
endforeach()

foreach(folder skin imga icons trees)
  if(EXISTS ${PROJECT_SOURCE_DIR}/data/${folder})
    install(DIRECTORY data/${folder} DESTINATION ${SYLVOSEER_DATA_DIR} COMPONENT data)
  endif()
endforeach()

# The desktop entry's file name is the program's id, which the AppStream data shares.
install(FILES data/desktop/io.github.sylvoseer.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT data)
install(FILES data/metainfo/io.github.sylvoseer.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT data)
install(FILES data/desktop/sylvoseer.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages COMPONENT data)

# The icons in the hicolor theme: the program's own icon as an application icon, the document
# icons as MIME type icons (the MIME package names them).
file(GLOB icon_sizes LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/data/icons
     ${PROJECT_SOURCE_DIR}/data/icons/*)
foreach(size ${icon_sizes})
  set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size})
  file(GLOB app_icons ${PROJECT_SOURCE_DIR}/data/icons/${size}/sylvoseer.*)
  file(GLOB document_icons ${PROJECT_SOURCE_DIR}/data/icons/${size}/sylvoseer-*.*)
  if(app_icons)
    install(FILES ${app_icons} DESTINATION ${hicolor}/apps COMPONENT data)
  endif()
  if(document_icons)
    install(FILES ${document_icons} DESTINATION ${hicolor}/mimetypes COMPONENT data)
  endif()
endforeach()

# The user timer that keeps the wallpaper growing without the window. share/systemd/user is
# searched by the user's service manager under every usual prefix (~/.local, /usr/local, /usr),
# so `systemctl --user enable --now sylvoseer-grow.timer` works without copying. The service
# names the installed tool, so it is written at install time, when the prefix is final.
set(SYLVOSEER_USER_UNIT_DIR ${CMAKE_INSTALL_DATADIR}/systemd/user)
install(CODE "
  set(SYLVOSEER_CLI \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/sylvoseer-cli\")
  configure_file(\"${PROJECT_SOURCE_DIR}/data/systemd/sylvoseer-grow.service.in\"
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SYLVOSEER_USER_UNIT_DIR}/sylvoseer-grow.service\"
                 @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SYLVOSEER_USER_UNIT_DIR}/sylvoseer-grow.service\")
  " COMPONENT data)
install(FILES data/systemd/sylvoseer-grow.timer DESTINATION ${SYLVOSEER_USER_UNIT_DIR}
        COMPONENT data)

# Completion of sylvoseer-cli's commands, options and file arguments.
install(FILES data/completion/sylvoseer-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME sylvoseer-cli
        COMPONENT data)
install(FILES data/completion/_sylvoseer-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT data)

# Manual pages and the package's own documents are installed compressed (gzip -n: no name or
# time stamp, so the same sources give the same bytes).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed_documents)
foreach(document man/sylvoseer.1 man/sylvoseer-cli.1 man/ja/sylvoseer.1 man/ja/sylvoseer-cli.1
         debian/changelog)
  # The Japanese pages keep their language folder: compressed/ja/sylvoseer.1.gz.
  string(REGEX REPLACE "^(man|debian)/" "" name ${document})
  set(compressed ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/${document}
            ${PROJECT_BINARY_DIR}/compressed/${name}
    COMMAND ${GZIP_PROGRAM} -9nf ${PROJECT_BINARY_DIR}/compressed/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/${document}
    COMMENT "Compressing ${document}")
  list(APPEND compressed_documents ${compressed})
endforeach()
add_custom_target(compressed-documents ALL DEPENDS ${compressed_documents})

install(FILES ${PROJECT_BINARY_DIR}/compressed/sylvoseer.1.gz
              ${PROJECT_BINARY_DIR}/compressed/sylvoseer-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT doc)
install(FILES ${PROJECT_BINARY_DIR}/compressed/ja/sylvoseer.1.gz
              ${PROJECT_BINARY_DIR}/compressed/ja/sylvoseer-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1 COMPONENT doc)
install(FILES data/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT doc)
install(FILES ${PROJECT_BINARY_DIR}/compressed/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT doc)
