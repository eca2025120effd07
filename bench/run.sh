#!/usr/bin/env bash
# The measurement command: builds the benchmarks (the bench workflow: native
# Release, in build/bench) and the programs measured under Wine (bench-win32,
# the release, under Wine 10, and bench-win64 under Wine 8) and runs each
# measurement in turn. Every step prints its figures as table
# rows, "| figure | value | baseline | ratio | target |", each ratio against
# a baseline measured in the same run; the table of all of them is printed
# again at the end. Not part of scripts/test.sh. Needs the
# machine set up once by scripts/setup.sh (scripts/test.sh runs it).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
SCRIPT_NAME="bench"
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"
BUILD=$ROOT/build/bench
LOGS=$ROOT/build/logs
mkdir -p "$LOGS"
ROWS=()

# measure TITLE CMD...: runs one measurement, showing its output, and keeps
# the table rows it prints.
measure() {
  local title=$1 output; shift
  step "$title"
  # Shown through the standard error already open: opening /dev/stderr
  # again would cut a log file that it goes to.
  output=$("$@" | tee >(cat >&2)) || die "$title failed"
  mapfile -t -O "${#ROWS[@]}" ROWS < <(grep '^| ' <<<"$output" || true)
  step_done
}

step "Building the benchmarks (preset bench: native Release, build/bench)"
cmake --workflow --preset bench >"$LOGS/bench-build.log" 2>&1 || die "build failed; see build/logs/bench-build.log"
step_done

measure "JPEG decoding: loaded for display vs libjpeg-turbo's scaled decode and a full-size decode" \
  "$BUILD/bench/picture_decode_benchmark"

# The release exe's size: under Wine its whole image is read at start and
# counts in the idle memory.
release_exe_size() {
  local exe=$ROOT/build/win32/app/tarnwick.exe size
  { cmake --preset win32 && cmake --build --preset win32 --target tarnwick; } >"$LOGS/bench-win32.log" 2>&1 ||
    die "build failed; see build/logs/bench-win32.log"
  size=$(stat -c %s "$exe")
  echo "| release exe (32-bit, stripped): size | $size B | | | ≤ 2,000,000 B |"
}
measure "The release exe's size (preset win32: build/win32)" release_exe_size

# The program itself under Wine, for each build under the Wine that runs
# it: idle, the popup playing an animation, and how soon a popup shows its
# picture. CPU time is the figure, so these run at normal priority, one at a
# time.
for build in win32 win64; do
  step "Building the programs measured under Wine (preset bench-$build: those programs of build/$build)"
  cmake --workflow --preset "bench-$build" >"$LOGS/bench-$build.log" 2>&1 ||
    die "build failed; see build/logs/bench-$build.log"
  step_done
  measure "Idle under Wine, $build: tarnwick.exe beside a minimal pointer-reading program, and with GIFs chosen (3 x 60 s)" \
    python3 "$ROOT/bench/wine/measure_wine.py" "$ROOT/build/$build" idle
  measure "Popup under Wine, $build: two GIFs beside the minimal animation program (frames made before, and at each show), and the built-in picture (3 runs)" \
    python3 "$ROOT/bench/wine/measure_wine.py" "$ROOT/build/$build" popup
  measure "First paint under Wine, $build: a GIF popup and a still JPEG popup (2 runs)" \
    python3 "$ROOT/bench/wine/measure_wine.py" "$ROOT/build/$build" first-paint
done

# GIF loading natively, on the pictures the Wine measurements use (the clip
# is made by a Windows helper of build/win64).
measure_gif_loads() {
  local pictures=$BUILD/gifs
  python3 "$ROOT/bench/wine/measure_wine.py" "$ROOT/build/win64" pictures --into "$pictures" >&2
  "$BUILD/bench/gif_load_benchmark" "the 40-frame 600 × 600 GIF=$pictures/anim.gif" \
    "the 300-frame 640 × 480 clip=$pictures/clip.gif"
}
measure "GIF loading: CPU time, the packed frames and unpacking one (native)" measure_gif_loads

echo
echo "| figure | value | baseline | ratio | target |"
echo "|---|---|---|---|---|"
printf '%s\n' "${ROWS[@]}"
