# Desktop integration: the menu entry, its icons, the AppStream description and the manual page,
# installed where desktops, software centres and man look for them.
set(desktop_folder ${CMAKE_CURRENT_SOURCE_DIR}/desktop)
install(FILES ${desktop_folder}/quadrillo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
install(FILES ${desktop_folder}/quadrillo.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps COMPONENT desktop)
install(FILES ${desktop_folder}/quadrillo-256.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME quadrillo.png
        COMPONENT desktop)
install(FILES ${desktop_folder}/io.github.quadrillo.Quadrillo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/man/quadrillo.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT desktop)
