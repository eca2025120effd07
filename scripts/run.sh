#!/usr/bin/env bash
# Sets up the machine, builds the release exe (32-bit Windows) and starts it
# under Wine 10 on your display, as a user would run it. Without a display it
# runs on a private Xvfb display (xvfb-run) for a few seconds and saves a
# screenshot instead.
#   scripts/run.sh --win64        the 64-bit build under the host's Wine instead
#   scripts/run.sh --monitors 2   runs it headless on two monitors instead
#       (scripts/run-two-monitors.sh): the crossing sound's calls and a popup
#       on the second monitor
#   TARNWICK_RUN_SECONDS  how long the headless run waits before the screenshot (default 5)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
LOGS=$ROOT/build/logs
RUN_DIR=$ROOT/build/run
mkdir -p "$LOGS" "$RUN_DIR"

SCRIPT_NAME=run
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"

monitors=1 preset=win32 given=("$@")
while [[ $# -gt 0 ]]; do
  case "$1 ${2:-}" in
    "--win64 "*) preset=win64; shift ;;
    "--monitors 1" | "--monitors 2") monitors=$2; shift 2 ;;
    *) die "usage: scripts/run.sh [--win64] [--monitors 1|2]" ;;
  esac
done

if ! on_private_display; then
  scripts/setup.sh
  # Without a display of yours, the whole run goes on a private one.
  if ! display_answers; then
    echo "==> No display: running on a private Xvfb display"
    rerun_on_private_display "$ROOT/scripts/run.sh" "${given[@]}"
  fi
fi

targets=(tarnwick)
[[ $monitors == 1 ]] || targets+=(e2e_probe)
echo "==> Building ${targets[*]} of preset $preset (log: build/logs/$preset-build.log)"
if ! { cmake --preset "$preset" && cmake --build --preset "$preset" --target "${targets[@]}"; } \
     >"$LOGS/$preset-build.log" 2>&1; then
  tail -n 40 "$LOGS/$preset-build.log" >&2
  die "the $preset build failed"
fi
build=$ROOT/build/$preset
exe=$build/app/tarnwick.exe
export TARNWICK_WINE
TARNWICK_WINE=$(wine_for "$exe")
use_wine "$TARNWICK_WINE"
wine_name=$([[ $TARNWICK_WINE == wow64 ]] && echo "Wine 10 (WoW64)" || echo "the host's Wine")

# The settings window is Japanese: Wine draws it with a Japanese font only in
# a Japanese locale.
export LANG=ja_JP.UTF-8

if [[ $monitors == 2 ]]; then
  exec scripts/run-two-monitors.sh "$build"
fi

# Its own Wine prefix, apart from the tests': the settings file lives in it.
export TARNWICK_WINEPREFIX=$RUN_DIR/wineprefix-$preset

if ! on_private_display; then
  echo "==> Starting ${exe#"$ROOT"/} under $wine_name on $DISPLAY (it runs hidden; start it again for its settings window)"
  exec scripts/wine-run.sh "$exe"
fi

trap 'end_wine "$TARNWICK_WINEPREFIX" "$TARNWICK_WINE"' EXIT
scripts/wine-run.sh --init
scripts/wine-run.sh "$exe" >"$RUN_DIR/tarnwick.log" 2>&1 &
sleep 3
# After the first run the program starts hidden: a second start shows its
# settings window, as it would for a user.
scripts/wine-run.sh "$exe" >>"$RUN_DIR/tarnwick.log" 2>&1
sleep "${TARNWICK_RUN_SECONDS:-5}"
shot=$RUN_DIR/screenshot.png
import -display "$DISPLAY" -window root "$shot"
echo "Screenshot of the virtual screen: ${shot#"$ROOT"/} (program output: build/run/tarnwick.log)"
