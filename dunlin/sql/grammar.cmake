# The grammar: xesql.y with its token declarations filled in from the
# scanner's tables (grammar_tokens.py), then Bison 3.8 into C++ compiled as
# part of dunlin_sql. Bison fails on any conflict beyond the %expect count
# that xesql.y documents, which fails the build.
find_package(BISON 3.8 REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(XESQL_DIR ${CMAKE_CURRENT_SOURCE_DIR}/sql)
set(XESQL_GEN_DIR ${CMAKE_CURRENT_BINARY_DIR}/sql)
file(MAKE_DIRECTORY ${XESQL_GEN_DIR})

add_custom_command(
  OUTPUT ${XESQL_GEN_DIR}/xesql_full.y
  COMMAND ${Python3_EXECUTABLE} ${XESQL_DIR}/grammar_tokens.py
          ${XESQL_DIR}/xesql.y ${XESQL_DIR}/keywords.def ${XESQL_DIR}/tokens.h
          ${XESQL_GEN_DIR}/xesql_full.y
  DEPENDS ${XESQL_DIR}/grammar_tokens.py ${XESQL_DIR}/xesql.y
          ${XESQL_DIR}/keywords.def ${XESQL_DIR}/tokens.h
  COMMENT "Filling in the grammar's token declarations"
  VERBATIM)

add_custom_command(
  OUTPUT ${XESQL_GEN_DIR}/xesql.cc
  COMMAND ${BISON_EXECUTABLE} -Wall -Werror=conflicts-sr -Werror=conflicts-rr
          -Wno-counterexamples -o ${XESQL_GEN_DIR}/xesql.cc ${XESQL_GEN_DIR}/xesql_full.y
  DEPENDS ${XESQL_GEN_DIR}/xesql_full.y
  COMMENT "Generating the parser with Bison"
  VERBATIM)

target_sources(dunlin_sql PRIVATE ${XESQL_GEN_DIR}/xesql.cc)
# The generated code keeps Bison's own unused-label and sign-compare habits.
set_source_files_properties(${XESQL_GEN_DIR}/xesql.cc PROPERTIES
  COMPILE_OPTIONS "-Wno-unused-but-set-variable;-Wno-sign-compare;-Wno-unused-label;-Wno-unused-function")
