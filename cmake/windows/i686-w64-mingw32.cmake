# Cross-build for 32-bit Windows with Debian's mingw-w64 (package
# g++-mingw-w64-i686). The POSIX thread model of the compiler is chosen
# where it is installed: its C++ runtime has std::mutex and std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KIT_MINGW_PREFIX i686-w64-mingw32)

foreach(flavour posix win32)
  if(EXISTS /usr/bin/${KIT_MINGW_PREFIX}-g++-${flavour})
    set(CMAKE_C_COMPILER /usr/bin/${KIT_MINGW_PREFIX}-gcc-${flavour})
    set(CMAKE_CXX_COMPILER /usr/bin/${KIT_MINGW_PREFIX}-g++-${flavour})
    break()
  endif()
endforeach()
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_C_COMPILER ${KIT_MINGW_PREFIX}-gcc)
  set(CMAKE_CXX_COMPILER ${KIT_MINGW_PREFIX}-g++)
endif()
set(CMAKE_RC_COMPILER ${KIT_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KIT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The programs carry the compiler's runtime in themselves, so a kit tree
# needs no DLL of the compiler beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
