# Installing the program as Linux desktop programs are installed (prefix set by
# CMAKE_INSTALL_PREFIX or `cmake --install --prefix`):
#   bin/sylvoseer, bin/sylvoseer-cli                       component "programs"
#   share/sylvoseer/{skin,imga,icons,systemd}              component "data"
#   share/applications/sylvoseer.desktop, share/mime/packages/sylvoseer.xml,
#   share/icons/hicolor/<size>/{apps,mimetypes}/...        component "data"
# An installed copy makes its per-user program folder on first start and links the installed
# skin, part library and icons into it (backends/linux/UserProgramFolder.h).
include(GNUInstallDirs)

set(SYLVOSEER_DATA_DIR ${CMAKE_INSTALL_DATADIR}/sylvoseer)

foreach(program sylvoseer sylvoseer-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  endif()
endforeach()

foreach(folder skin imga icons)
  if(EXISTS ${PROJECT_SOURCE_DIR}/data/${folder})
    install(DIRECTORY data/${folder} DESTINATION ${SYLVOSEER_DATA_DIR} COMPONENT data)
  endif()
endforeach()

install(FILES data/desktop/sylvoseer.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT data)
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

# The example timer that keeps the wallpaper growing without the window. The service names the
# installed tool, so it is written at install time, when the prefix is final.
install(CODE "
  set(SYLVOSEER_CLI \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/sylvoseer-cli\")
  configure_file(\"${PROJECT_SOURCE_DIR}/data/systemd/sylvoseer-grow.service.in\"
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SYLVOSEER_DATA_DIR}/systemd/sylvoseer-grow.service\"
                 @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SYLVOSEER_DATA_DIR}/systemd/sylvoseer-grow.service\")
  " COMPONENT data)
install(FILES data/systemd/sylvoseer-grow.timer DESTINATION ${SYLVOSEER_DATA_DIR}/systemd
        COMPONENT data)
