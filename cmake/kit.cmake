# Helpers that place programs, libraries and files in the kit tree and
# install them under the same layout.

# Programs and libraries of the kit find the kit's libraries in its own lib/
# and nowhere else, in the build's kit tree as in an installed one: the one
# search path "$ORIGIN/../lib" is built in as it is, so the build tree holds
# no placeholder for a path to come (whose empty entries would make the
# loader search the current directory).
function(kit_search_path target)
  set_target_properties(${target} PROPERTIES
    INSTALL_RPATH "$ORIGIN/../lib"
    BUILD_WITH_INSTALL_RPATH ON)
endfunction()

# kit_program(target [STANDALONE]): a program of the kit's bin/. A
# STANDALONE program links none of the kit's libraries and gets no search
# path, so its start makes the loader probe no kit directory for the system
# libraries.
function(kit_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KIT_BIN_DIR})
  if(NOT "STANDALONE" IN_LIST ARGN)
    kit_search_path(${target})
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION bin)
endfunction()

# kit_library(target): a library of the kit's lib/ (a Windows DLL, with its
# import library, as well).
function(kit_library target)
  kit_search_path(${target})
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${KIT_LIB_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${KIT_LIB_DIR}
    ARCHIVE_OUTPUT_DIRECTORY ${KIT_LIB_DIR})
  if(WIN32)
    set_target_properties(${target} PROPERTIES PREFIX "") # NAME.dll
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION lib RUNTIME DESTINATION lib ARCHIVE DESTINATION lib)
endfunction()

# kit_test(target): a GoogleTest binary whose tests run with QUARNDIR at the kit tree.
# A cross build's binaries are placed in unit/ of the build tree, for the
# target system (or its emulator) to run whole.
function(kit_test target)
  target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
  if(CMAKE_CROSSCOMPILING)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/unit)
    return()
  endif()
  gtest_discover_tests(${target}
    PROPERTIES ENVIRONMENT "QUARNDIR=${KIT_DIR};KIT_DIR=${KIT_DIR};KIT_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
