# Targets built from embedded-SQL sources. Each ".ec" source is translated by
# dunlin into a ".c" file in the target's build directory; other sources are
# compiled as they are; the target links libsqlrun and sees the kit's headers.
#
#   add_ec_executable(name [THREAD] [DUNLIN_OPTIONS opt...] SOURCES src...)
#   add_ec_library(name SHARED|STATIC [THREAD] [DUNLIN_OPTIONS opt...] SOURCES src...)

# A cross build translates with dunlin built for the build machine
# (KIT_HOST_DUNLIN): its output is the same C on every platform.
if(CMAKE_CROSSCOMPILING)
  set(KIT_HOST_DUNLIN "" CACHE FILEPATH "dunlin built for the build machine")
  if(NOT KIT_HOST_DUNLIN)
    message(FATAL_ERROR "a cross build of the samples needs -DKIT_HOST_DUNLIN=<dunlin of the build machine>")
  endif()
  set(KIT_EC_DUNLIN ${KIT_HOST_DUNLIN})
else()
  set(KIT_EC_DUNLIN $<TARGET_FILE:dunlin>)
endif()
set(KIT_EC_DUNLIN_DEPENDS ${KIT_EC_DUNLIN})
if(NOT CMAKE_CROSSCOMPILING)
  set(KIT_EC_DUNLIN_DEPENDS dunlin)
endif()

function(_ec_translate target out_var)
  cmake_parse_arguments(EC "THREAD" "" "DUNLIN_OPTIONS;SOURCES" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_ec)
  file(MAKE_DIRECTORY ${dir})
  set(opts ${EC_DUNLIN_OPTIONS})
  if(EC_THREAD)
    list(APPEND opts -thread)
  endif()
  set(result)
  foreach(src ${EC_SOURCES})
    get_filename_component(abs ${src} ABSOLUTE)
    get_filename_component(ext ${src} LAST_EXT)
    if(ext STREQUAL ".ec")
      get_filename_component(stem ${src} NAME_WE)
      get_filename_component(srcdir ${abs} DIRECTORY)
      get_filename_component(file ${abs} NAME)
      set(out ${dir}/${stem}.c)
      # dunlin reads an argument that begins with "/" as an option, so the
      # source is named relative to its own directory. It reads its messages
      # from the kit's catalogs, so they are built first.
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E env QUARNDIR=${KIT_DIR} ${KIT_EC_DUNLIN} ${opts}
                -p ${dir} ${file}
        DEPENDS ${abs} ${KIT_EC_DUNLIN_DEPENDS} runtime_headers catalogs
        WORKING_DIRECTORY ${srcdir}
        COMMENT "Translating ${stem}.ec"
        VERBATIM)
      # Generated blocks declare what a statement may not use (dummy
      # qualifier variables, tables, labels), and initialize a descriptor
      # list by its leading members only.
      set_source_files_properties(${out} PROPERTIES COMPILE_OPTIONS
        "-Wno-unused-variable;-Wno-unused-label;-Wno-unused-but-set-variable;-Wno-unused-function;-Wno-missing-field-initializers")
      list(APPEND result ${out})
    else()
      list(APPEND result ${abs})
    endif()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

function(add_ec_executable name)
  _ec_translate(${name} sources ${ARGN})
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${KIT_INCL_DIR})
  target_link_libraries(${name} PRIVATE sqlrun)
endfunction()

function(add_ec_library name kind)
  _ec_translate(${name} sources ${ARGN})
  add_library(${name} ${kind} ${sources})
  target_include_directories(${name} PRIVATE ${KIT_INCL_DIR})
  target_link_libraries(${name} PRIVATE sqlrun)
endfunction()
