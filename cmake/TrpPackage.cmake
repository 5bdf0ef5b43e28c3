# The Debian package of the terminal: "scripts/package.sh" (or "cpack -G DEB" in a
# build folder where trpquenzo is built). It holds the executable behind its launcher,
# the default skin, the store's files of the database (its place, its user and password),
# the kiosk service and the desktop entries; never the till simulator, the demo or the tests.
include_guard(GLOBAL)

# Installing builds only what is installed, not every tool and test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_PREFIX /usr)

set(pkg ${PROJECT_SOURCE_DIR}/packaging)
install(TARGETS trpquenzo RUNTIME DESTINATION lib/trpquenzo)
install(PROGRAMS ${pkg}/trpquenzo.sh DESTINATION bin RENAME trpquenzo)
file(GLOB skin_files ${PROJECT_SOURCE_DIR}/skin/Imagem/*)
install(FILES ${skin_files} DESTINATION share/trpquenzo/Imagem)
# The program's folder: the store's Quenzo.Ini (a configuration file the upgrades
# keep) and the skin, linked from /usr/share so that a store may put its own there.
install(FILES ${pkg}/Quenzo.Ini DESTINATION /etc/trpquenzo)
# The database's user and password: readable by root and, once the package's postinst
# gave it the group trpquenzo, by the kiosk user; kept by upgrades too.
install(FILES ${pkg}/Credenciais.Ini DESTINATION /etc/trpquenzo PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/pacote)
file(CREATE_LINK /usr/share/trpquenzo/Imagem ${PROJECT_BINARY_DIR}/pacote/Imagem SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/pacote/Imagem DESTINATION /etc/trpquenzo)
install(FILES ${pkg}/trpquenzo.service DESTINATION lib/systemd/user)
install(FILES ${pkg}/trpquenzo.desktop DESTINATION share/applications)
install(FILES ${pkg}/trpquenzo-kiosk.desktop DESTINATION share/trpquenzo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/trpquenzo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trpquenzo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Equipe do Terminal Produção <trpquenzo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Terminal Produção: the kitchen station screen of the point-of-sale suite")
set(CPACK_PACKAGE_DESCRIPTION
    "Full-screen touch and keyboard station for a restaurant kitchen. It shows the orders the tills send to its station on the suite's Firebird database and writes back what the cooks produced.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The libraries the executable links (Qt 6, the Firebird client) from dpkg-shlibdeps;
# what it loads or runs by name besides them is listed here: Qt's X11 platform
# plugin, the fonts it draws with (Tahoma of fonts-wine, else DejaVu Sans), the
# players and the default sound of the new-order sound.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, adduser")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, pulseaudio-utils | pipewire-bin | alsa-utils, sound-theme-freedesktop")
# The embedded engine, for a store whose database lives on this computer.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server-core")
# postinst makes the group trpquenzo that may read Credenciais.Ini (adduser's addgroup)
# and, on an upgrade, restarts the kiosk services that run the terminal.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${pkg}/conffiles ${pkg}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
