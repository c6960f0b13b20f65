# Helpers that place programs, libraries and files in the kit tree and
# install them under the same layout.

# kit_program(target): a program of the kit's bin/.
function(kit_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KIT_BIN_DIR})
  install(TARGETS ${target} RUNTIME DESTINATION bin)
endfunction()

# kit_library(target): a library of the kit's lib/.
function(kit_library target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${KIT_LIB_DIR}
    ARCHIVE_OUTPUT_DIRECTORY ${KIT_LIB_DIR})
  install(TARGETS ${target} LIBRARY DESTINATION lib ARCHIVE DESTINATION lib)
endfunction()

# kit_test(target): a GoogleTest binary whose tests run with QUARNDIR at the kit tree.
function(kit_test target)
  target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target}
    PROPERTIES ENVIRONMENT "QUARNDIR=${KIT_DIR};KIT_DIR=${KIT_DIR};KIT_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
