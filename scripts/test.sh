#!/usr/bin/env bash
# The test command. Sets up the machine, builds the workflow of each preset
# (native-sanitize: native with ASan + UBSan, win64, win32, the release
# archive, fuzz) and runs
# every test tier: native tests directly, the Windows tests (ctest) of the
# win64 build under the host's Wine 8 and of the win32 release under Wine 10,
# the release archive's tests, and the end-to-end tests of both real exes
# (pytest) on a private Xvfb display (and on several monitors, a private Xorg
# one), then the fuzzers.
# Counts come from each runner's JUnit file; ends with each tier's counts and
# a total "N passed, N failed" line (a failed build counts as one failure);
# exits non-zero if any build or test failed. Build and test logs, and the
# JUnit files, are in build/logs/.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
LOGS=$ROOT/build/logs
mkdir -p "$LOGS"
JOBS=$(nproc)

SCRIPT_NAME="test"
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"

FAILURES=()

# logged LOG CMD...: output to LOG; on failure show its tail, return 1.
logged() {
  local log=$1; shift
  if "$@" >"$log" 2>&1; then return 0; fi
  echo "    FAILED: $*" >&2
  echo "    ----- last lines of ${log#"$ROOT"/} -----" >&2
  tail -n 60 "$log" | sed 's/^/    /' >&2
  return 1
}

# ------------------------------------------------------------------ setup

# The first run sets up the machine and runs this script again on a private
# display of its own (xvfb-run), which the rest of the run uses: the tests
# pop up windows and move the pointer, and the win64 build already starts
# its test programs to list their tests. The display ends with the run.
if ! on_private_display; then
  export TARNWICK_TEST_T0=$EPOCHREALTIME
  scripts/setup.sh
  step "Checking Wine, the displays and pytest"
  [[ -x /usr/lib/wine/wine64 ]] || command -v wine64 >/dev/null || command -v wine >/dev/null ||
    die "Wine is missing; the win64 tests cannot run"
  scripts/in-wow64-root.sh true || die "Wine 10 is missing; the win32 tests cannot run"
  command -v xvfb-run >/dev/null || die "xvfb-run is missing; the win64 tests cannot run"
  command -v Xorg >/dev/null || die "Xorg is missing; the end-to-end tests on several monitors cannot run"
  command -v pytest-3 >/dev/null || die "pytest-3 is missing; the end-to-end tests cannot run"
  step_done
  XVFB_LOG=$LOGS/xvfb.log rerun_on_private_display "$ROOT/scripts/test.sh" "$@"
fi
T0=${TARNWICK_TEST_T0:-$EPOCHREALTIME}
step "Checking the private display"
display_answers || die "display ${DISPLAY:-(none)} does not answer"
step_done "display $DISPLAY"

# The prefixes wine-run.sh picks for each build's exes; named here so the
# cleanup stops the right wineservers, which the builds start already.
cleanup() {
  end_wine "$ROOT/build/win64/wineprefix" host
  end_wine "$ROOT/build/win32/wineprefix" wow64
}
trap cleanup EXIT

# ------------------------------------------------------------------ builds

TOTAL_PASSED=0
TOTAL_FAILED=0
SUMMARIES=()
BUILT=()
# build_preset PRESET: its workflow, configure and build.
build_preset() {
  local preset=$1
  step "Building preset $preset"
  if logged "$LOGS/$preset-build.log" cmake --workflow --preset "$preset"; then
    BUILT+=("$preset")
    step_done
  else
    # Counted as one failure, so the total never reads clean after it.
    FAILURES+=("build of $preset")
    TOTAL_FAILED=$((TOTAL_FAILED + 1))
  fi
}

build_preset native-sanitize
build_preset win64
build_preset win32
# The archive a user downloads, made from the win32 build.
build_preset release
build_preset fuzz

is_built() { local p; for p in "${BUILT[@]}"; do [[ $p == "$1" ]] && return 0; done; return 1; }

# ------------------------------------------------------------------ tests

# count_tier TIER JUNIT EXIT_CODE: adds the tier's cases in its JUnit file to
# the totals. A runner that failed with no failed case in its file (it
# stopped early, say) counts as one failure, so the total never reads clean.
count_tier() {
  local tier=$1 junit=$2 rc=$3 counts passed failed skipped line name
  if [[ ! -s $junit ]] || ! counts=$(python3 scripts/junit-counts.py "$junit") ||
     [[ $counts == "0 0 "* ]]; then
    SUMMARIES+=("$tier: no test results in ${junit#"$ROOT"/} (exit code $rc)")
    FAILURES+=("$tier tests (none ran)")
    TOTAL_FAILED=$((TOTAL_FAILED + 1))
    step_done "FAILED"
    return
  fi
  read -r passed failed skipped <<<"${counts%%$'\n'*}"
  line="$tier: $passed passed, $failed failed"
  [[ $skipped == 0 ]] || line+=", $skipped skipped"
  SUMMARIES+=("$line (${junit#"$ROOT"/})")
  TOTAL_PASSED=$((TOTAL_PASSED + passed))
  TOTAL_FAILED=$((TOTAL_FAILED + failed))
  while read -r name; do
    [[ -z $name ]] || FAILURES+=("$tier: $name")
  done < <(tail -n +2 <<<"$counts")
  if [[ $rc -ne 0 && $failed -eq 0 ]]; then
    FAILURES+=("$tier tests (exit code $rc)")
    TOTAL_FAILED=$((TOTAL_FAILED + 1))
  fi
  if [[ $rc -ne 0 || $failed -ne 0 ]]; then step_done "FAILED"; else step_done; fi
}

# run_tier PRESET [WINE]: ctest with the preset, output shown and kept in
# build/logs, its cases in build/logs/PRESET-junit.xml.
run_tier() {
  local preset=$1 junit=$LOGS/$1-junit.xml rc=0
  step "Running $preset tests${2:+ under $2}"
  rm -f "$junit"
  ctest --preset "$preset" -j "$JOBS" --output-junit "$junit" 2>&1 | tee "$LOGS/$preset-ctest.log" || rc=$?
  count_tier "$preset" "$junit" "$rc"
}

if is_built native-sanitize; then
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  run_tier native-sanitize
fi

# run_windows_tier PRESET WINE WINE_NAME: the preset's tests under that Wine,
# in the build's own prefix.
run_windows_tier() {
  local preset=$1 prefix=$ROOT/build/$1/wineprefix
  step "Preparing the Wine prefix of $preset"
  # Also starts the prefix's wineserver, kept warm for the whole run: each
  # cold Wine start costs seconds.
  # No window manager runs on the private display: Wine would wait two
  # seconds for one whenever the active window changes, unless its windows
  # are unmanaged.
  if TARNWICK_WINEPREFIX=$prefix TARNWICK_WINE=$2 scripts/wine-run.sh --init &&
     TARNWICK_WINEPREFIX=$prefix TARNWICK_WINE=$2 scripts/wine-run.sh reg.exe add 'HKCU\Software\Wine\X11 Driver' \
       /v Managed /t REG_SZ /d N /f >/dev/null; then
    step_done "${prefix#"$ROOT"/}"
    TARNWICK_WINEPREFIX=$prefix run_tier "$preset" "$3"
  else
    FAILURES+=("Wine prefix for the $preset tests")
    TOTAL_FAILED=$((TOTAL_FAILED + 1))
  fi
}

is_built win64 && run_windows_tier win64 host "the host's Wine 8"
is_built win32 && run_windows_tier win32 wow64 "Wine 10 (WoW64)"

# run_release_tests: the release archive's own tests (tests/release): its
# notices, the same bytes from a second build, and the unzipped exe run under
# Wine 10; its cases in build/logs/release-junit.xml.
run_release_tests() {
  local junit=$LOGS/release-junit.xml rc=0
  step "Running the release archive's tests"
  rm -f "$junit"
  pytest-3 tests/release --build build/win32 -v --tb=short -rfE --junitxml="$junit" 2>&1 |
    tee "$LOGS/release.log" || rc=$?
  count_tier release "$junit" "$rc"
}

is_built release && run_release_tests

# The end-to-end tests mostly wait for Wine and the clock, so each build's
# run is cut in two halves that go side by side with the other build's, each
# on a private display of its own. The first half is these modules; the
# second, every other one (a new module runs there).
E2E_FIRST_HALF=(monitor_tests.py settings_file_tests.py animation_tests.py picture_tests.py layout_tests.py)

# run_e2e BUILD...: the real tarnwick.exe of each build under its Wine, under
# pytest (tests/e2e), each test in a fresh prefix of its own. Each half's
# cases go to build/logs/e2e-BUILD-HALF-junit.xml, its output to
# build/logs/e2e-BUILD-HALF.log.
run_e2e() {
  local build half runs=() pids=() rc module selection
  step "Running end-to-end tests of $*, two halves of each side by side"
  for build; do
    for half in 1 2; do
      selection=()
      for module in "${E2E_FIRST_HALF[@]}"; do
        if [[ $half == 1 ]]; then selection+=("tests/e2e/$module"); else selection+=(--ignore "tests/e2e/$module"); fi
      done
      [[ $half == 1 ]] || selection=(tests/e2e "${selection[@]}")
      rm -f "$LOGS/e2e-$build-$half-junit.xml"
      env -u DISPLAY pytest-3 "${selection[@]}" --build "build/$build" -v --tb=short -rfEP --durations=5 \
        --junitxml="$LOGS/e2e-$build-$half-junit.xml" >"$LOGS/e2e-$build-$half.log" 2>&1 &
      runs+=("$build-$half")
      pids+=($!)
    done
  done
  step_done "started"
  for index in "${!runs[@]}"; do
    rc=0
    wait "${pids[$index]}" || rc=$?
    step "End-to-end tests of ${runs[$index]/-/, half } (build/logs/e2e-${runs[$index]}.log)"
    sed -n '/short test summary info/,$p' "$LOGS/e2e-${runs[$index]}.log" | grep -v '^PASSED' || true
    tail -n 1 "$LOGS/e2e-${runs[$index]}.log"
    count_tier "e2e ${runs[$index]/-/ half }" "$LOGS/e2e-${runs[$index]}-junit.xml" "$rc"
  done
}

E2E_BUILDS=()
for preset in win64 win32; do is_built "$preset" && E2E_BUILDS+=("$preset"); done
[[ ${#E2E_BUILDS[@]} -eq 0 ]] || run_e2e "${E2E_BUILDS[@]}"

# run_fuzzers: every libFuzzer target for a bounded time, through the long
# fuzzing run's own script, so both runs fuzz with the same options and
# limits; new inputs go to build/fuzz/corpus, findings to build/fuzz/findings
# (copy a finding into tests/fuzz/corpus/<name>/ to keep it as a regression).
FUZZ_SECONDS=${TARNWICK_FUZZ_SECONDS:-20}
run_fuzzers() {
  local log=$LOGS/fuzz.log summary clean failed
  step "Fuzzing for ${FUZZ_SECONDS} s per target"
  TARNWICK_SKIP_SETUP=1 TARNWICK_FUZZ_SECONDS=$FUZZ_SECONDS scripts/fuzz.sh >"$log" 2>&1 || true
  sed -n '/^==> Fuzzing summary/,$p' "$log" | grep '^    ' || true
  summary=$(grep -E '^[0-9]+ targets clean, [0-9]+ with findings$' "$log" | tail -n 1 || true)
  if [[ -z $summary ]]; then
    SUMMARIES+=("fuzz: no summary (see build/logs/fuzz.log)")
    FAILURES+=("fuzzing (none ran)")
    TOTAL_FAILED=$((TOTAL_FAILED + 1))
    step_done "FAILED"
    return
  fi
  clean=${summary%% *}
  failed=$(sed -E 's/.*, ([0-9]+) with findings$/\1/' <<<"$summary")
  TOTAL_PASSED=$((TOTAL_PASSED + clean))
  TOTAL_FAILED=$((TOTAL_FAILED + failed))
  SUMMARIES+=("fuzz: $summary")
  if [[ $failed -ne 0 ]]; then
    FAILURES+=("fuzzing (see build/fuzz/findings)")
    step_done "FAILED"
  else
    step_done
  fi
}

if is_built fuzz; then
  run_fuzzers
fi

# ------------------------------------------------------------------ summary

echo
echo "==> Summary ($(seconds_since "$T0") s in all)"
for s in "${SUMMARIES[@]}"; do echo "    $s"; done
for f in "${FAILURES[@]}"; do echo "    FAILED: $f"; done
echo "$TOTAL_PASSED passed, $TOTAL_FAILED failed"
[[ ${#FAILURES[@]} -eq 0 && $TOTAL_FAILED -eq 0 ]]
