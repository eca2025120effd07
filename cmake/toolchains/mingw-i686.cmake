# 32-bit Windows, MinGW-w64: the release. Test exes run through Wine 10 in
# WoW64 mode (wine-run.sh picks it for a 32-bit exe).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TARNWICK_TRIPLET i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake")

set(CMAKE_CROSSCOMPILING_EMULATOR "${TARNWICK_SOURCE_ROOT}/scripts/wine-run.sh")

# SSE2, which every processor that runs a supported Windows has, for the
# picture code's four-channel arithmetic. Windows keeps a 32-bit thread's
# stack aligned to 4 bytes only, so functions that keep SSE values on the
# stack align it themselves.
set(CMAKE_C_FLAGS_INIT "-msse2 -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mstackrealign")
