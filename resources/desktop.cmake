# Desktop integration: the menu entry, its icon and the AppStream description, installed where
# desktops and software centres look for them.
set(desktop_folder ${CMAKE_CURRENT_SOURCE_DIR}/desktop)
install(FILES ${desktop_folder}/quadrillo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
install(FILES ${desktop_folder}/quadrillo.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps COMPONENT desktop)
install(FILES ${desktop_folder}/io.github.quadrillo.Quadrillo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
