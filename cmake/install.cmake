# cmake --install BUILD --prefix P: the program, the launcher that starts it, the game's data, the
# desktop entry and the icon. The data is read-only where it is installed; the player's own files go
# to the data folder the launcher asks for (src/host/files.h), so nothing is written below P.
#   P/bin/tarrowby                     the launcher (a shell script)
#   P/libexec/tarrowby/tarrowby        the program
#   P/share/tarrowby/                  the installation folder: TB07.INI, pakfiles/hd*, disc/
#   P/share/applications/tarrowby.desktop, P/share/icons/hicolor/<size>/apps/tarrowby.png
include(GNUInstallDirs)
set(_program_dir ${CMAKE_INSTALL_LIBEXECDIR}/tarrowby)
set(_data_dir ${CMAKE_INSTALL_DATADIR}/tarrowby)

# The launcher finds the rest from where it stands, so the prefix can be chosen at install time.
file(RELATIVE_PATH TB_LAUNCH_TO_DATA /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${_data_dir})
file(RELATIVE_PATH TB_LAUNCH_TO_PROGRAM /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${_program_dir}/tarrowby)
configure_file(${PROJECT_SOURCE_DIR}/data/desktop/tarrowby.in ${CMAKE_BINARY_DIR}/data/desktop/tarrowby @ONLY)

install(TARGETS tarrowby RUNTIME DESTINATION ${_program_dir})
install(PROGRAMS ${CMAKE_BINARY_DIR}/data/desktop/tarrowby DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TB_GAME_DIR}/TB07.INI DESTINATION ${_data_dir})
install(DIRECTORY ${TB_GAME_DIR}/pakfiles DESTINATION ${_data_dir} FILES_MATCHING PATTERN "hd*.pk?")
install(DIRECTORY ${TB_DISC_DIR}/ DESTINATION ${_data_dir}/disc)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/tarrowby.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(_size ${TB_ICON_SIZES})
    install(FILES ${TB_ICON_DIR}/tarrowby-${_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME tarrowby.png)
endforeach()
