# The runtime in the Windows kit: sqlrun.dll (with its import library
# libsqlrun.dll.a) in lib/, over SQLite compiled from its amalgamation
# (KIT_SQLITE_DIR holds sqlite3.c and sqlite3.h; scripts/windows.sh takes
# them from a pinned registry package). The server backend's client library
# does not exist for Windows: pg_backend_win.cc refuses server entries.
set(KIT_SQLITE_DIR "" CACHE PATH "directory with the SQLite amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS ${KIT_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "the Windows runtime needs -DKIT_SQLITE_DIR=<dir with sqlite3.c and sqlite3.h>")
endif()

# SQLite's own source is built as it is published, without our warnings.
add_library(sqlite3_amalgamation STATIC ${KIT_SQLITE_DIR}/sqlite3.c)
target_include_directories(sqlite3_amalgamation SYSTEM PUBLIC ${KIT_SQLITE_DIR})
target_compile_options(sqlite3_amalgamation PRIVATE -w)
# The runtime asks for the table and column a result column comes from.
target_compile_definitions(sqlite3_amalgamation PUBLIC SQLITE_ENABLE_COLUMN_METADATA
  PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)

file(GLOB SQLRUN_WIN_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
list(FILTER SQLRUN_WIN_SOURCES EXCLUDE REGEX "_test\\.cc$")
# A file NAME_win.cc is the Windows form of NAME.cc.
foreach(source ${SQLRUN_WIN_SOURCES})
  if(source MATCHES "^(.*)_win\\.cc$")
    list(REMOVE_ITEM SQLRUN_WIN_SOURCES ${CMAKE_MATCH_1}.cc)
  endif()
endforeach()

add_library(sqlrun SHARED ${SQLRUN_WIN_SOURCES})
target_include_directories(sqlrun PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(sqlrun PRIVATE sqlite3_amalgamation ws2_32)
add_dependencies(sqlrun runtime_headers)
set_target_properties(sqlrun PROPERTIES
  PREFIX ""
  RUNTIME_OUTPUT_DIRECTORY ${KIT_LIB_DIR}
  ARCHIVE_OUTPUT_DIRECTORY ${KIT_LIB_DIR})
install(TARGETS sqlrun RUNTIME DESTINATION lib ARCHIVE DESTINATION lib)

configure_file(${CMAKE_SOURCE_DIR}/etc/sqlhosts ${KIT_DIR}/etc/sqlhosts COPYONLY)
install(FILES ${KIT_DIR}/etc/sqlhosts DESTINATION etc)

# The compile driver: dcc.exe, the Windows form of tools/dcc.in.
add_executable(dcc ${CMAKE_CURRENT_SOURCE_DIR}/tools/dcc_win.cc)
set_target_properties(dcc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KIT_BIN_DIR})
install(TARGETS dcc RUNTIME DESTINATION bin)

# The unit tests reach the runtime's inner functions: they link the same
# sources as a static library.
if(KIT_TESTS)
  add_library(sqlrun_static STATIC ${SQLRUN_WIN_SOURCES})
  target_include_directories(sqlrun_static PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(sqlrun_static PUBLIC sqlite3_amalgamation ws2_32)
  add_dependencies(sqlrun_static runtime_headers)
  file(GLOB SQLRUN_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  # With the POSIX calls of the tests' own code (setenv, mkdtemp, ...).
  add_executable(runtime_tests ${SQLRUN_TESTS} ${CMAKE_SOURCE_DIR}/support/win/posix_win.cc)
  target_link_libraries(runtime_tests PRIVATE sqlrun_static)
  target_compile_definitions(runtime_tests PRIVATE RUNTIME_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  kit_test(runtime_tests)
endif()
