# 32-bit Windows (x86) with mingw-w64. cmake/CompilerSettings.cmake keeps floating point on SSE.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VELMORA_MINGW_TRIPLE i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
