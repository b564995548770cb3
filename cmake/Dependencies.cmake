# Every outside library comes from Debian's packages (scripts/setup-debian.sh).
set(CMAKE_AUTOMOC ON)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Sql Widgets PrintSupport Test)
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
# The data layer reaches the engine under Qt's SQLite driver (the system's libsqlite3, which the
# driver loads too) for what Qt does not offer: the commit hook that counts each commit.
find_package(SQLite3 REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
