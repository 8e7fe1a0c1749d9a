# Run at install time: writes the systemd user unit with the program's installed path.
# ZV_UNIT_IN and ZV_BINDIR are set by the install rules before this script.
file(READ "${ZV_UNIT_IN}" unit)
string(REPLACE "@ZELVARON_BIN@" "${CMAKE_INSTALL_PREFIX}/${ZV_BINDIR}/zelvaron" unit "${unit}")
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/systemd/user/zelvaron-automix.service")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${unit}")
