# Cross-building for 64-bit Windows with Debian's MinGW-w64. The posix variant of the compiler, because the -win32
# one has no std::thread or std::mutex, which OpenAL Soft and the game need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The libraries the build made live in prefixes of their own, one a library, listed in BRINDLEWICK_WINDOWS_PREFIXES
# (colon-separated); nothing is ever looked for on the build machine's own system but its programs.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(DEFINED ENV{BRINDLEWICK_WINDOWS_PREFIXES})
    string(REPLACE ":" ";" prefixes "$ENV{BRINDLEWICK_WINDOWS_PREFIXES}")
    list(APPEND CMAKE_FIND_ROOT_PATH ${prefixes})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One C and C++ runtime inside every binary: only C interfaces (OpenAL, FFmpeg) cross from one file to another, and
# the release ships no libstdc++ or libgcc DLL. Threads stay in libwinpthread-1.dll, which ships beside the game.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
