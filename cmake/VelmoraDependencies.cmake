# The libraries the program stands on, each found once and in one way, as
# imported targets the folders link by name.

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport DBus Test)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# libsodium: password hashes and protected settings.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
add_library(Sodium::sodium ALIAS PkgConfig::SODIUM)

# The Firebird client library (the OO API in firebird/Interface.h).
find_library(FBCLIENT_LIBRARY NAMES fbclient REQUIRED)
add_library(Firebird::fbclient UNKNOWN IMPORTED)
set_target_properties(Firebird::fbclient PROPERTIES IMPORTED_LOCATION ${FBCLIENT_LIBRARY})

# The build's own checks (scripts/include-graph).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# libxlsxwriter: the grids' export to Excel workbooks.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET GLOBAL xlsxwriter)
add_library(Xlsxwriter::xlsxwriter ALIAS PkgConfig::XLSXWRITER)
# zlib (with libxlsxwriter): the tests read the workbooks back.
find_package(ZLIB REQUIRED)
# ICU: the grids sort text in German order by its sort keys.
find_package(ICU REQUIRED COMPONENTS i18n uc)
