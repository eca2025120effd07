# shellcheck shell=bash
# Shared by the scripts: step timing, errors, and the private X display.
# Set SCRIPT_NAME and ROOT before sourcing.

seconds_since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }'; }
STEP_T0=
step() { STEP_T0=$EPOCHREALTIME; echo "==> $*"; }
step_done() { echo "    ${1:-done} ($(seconds_since "$STEP_T0") s)"; }
die() { echo "$SCRIPT_NAME: error: $*" >&2; exit 1; }

# The two Wines, each as commands: "host", Debian 12's Wine 8, which runs
# 64-bit programs, and "wow64", Debian 13's Wine 10 in the root that setup
# makes (scripts/in-wow64-root.sh), which runs 32-bit ones as well.
# use_wine host|wow64 sets WINE, WINESERVER (arrays) and WINE_LOADER, the
# loader's path as Wine itself sees it (its WINELOADER).
use_wine() {
  case $1 in
    host)
      # wine64 called directly skips the wrapper's "wine32 is missing" hint.
      WINE_LOADER=/usr/lib/wine/wine64
      [[ -x $WINE_LOADER ]] || WINE_LOADER=$(command -v wine64 || command -v wine || true)
      [[ -n $WINE_LOADER ]] || die "Wine is not installed (scripts/setup.sh installs it)"
      WINE=("$WINE_LOADER")
      WINESERVER=(/usr/lib/wine/wineserver64)
      [[ -x ${WINESERVER[0]} ]] || WINESERVER=("$(command -v wineserver || echo wineserver)")
      ;;
    wow64)
      WINE_LOADER=/usr/lib/wine/wine64
      WINE=("$ROOT/scripts/in-wow64-root.sh" "$WINE_LOADER")
      WINESERVER=("$ROOT/scripts/in-wow64-root.sh" /usr/lib/wine/wineserver64)
      ;;
    *) die "no Wine called '$1' (host or wow64)" ;;
  esac
}

# end_wine PREFIX [host|wow64]: ends the wineserver of the Wine prefix PREFIX,
# and with it every program running there.
end_wine() {
  (use_wine "${2:-host}" && WINEPREFIX=$1 "${WINESERVER[@]}" -k) >/dev/null 2>&1 || true
}

# wine_for EXE: the Wine that runs EXE, by its word size: "wow64" for a
# 32-bit program, else "host".
wine_for() {
  local at machine
  at=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
  machine=$([[ -n $at ]] && od -An -tx2 -j$((at + 4)) -N2 "$1" 2>/dev/null | tr -d ' ')
  if [[ $machine == 014c ]]; then echo wow64; else echo host; fi
}

# display_answers: whether $DISPLAY names an X display that answers.
display_answers() { [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; }

# rerun_on_private_display SCRIPT [ARGS...]: runs SCRIPT again with ARGS on a
# virtual X display of its own (xvfb-run, WIDTHxHEIGHTxDEPTH from
# $XVFB_SCREEN, default 1920x1080x24; Xvfb's output to $XVFB_LOG) and ends
# with its exit code. In that run, on_private_display is true.
rerun_on_private_display() {
  local script=$1; shift
  export TARNWICK_PRIVATE_DISPLAY=$SCRIPT_NAME
  exec xvfb-run -a -e "${XVFB_LOG:-/dev/null}" -s "-screen 0 ${XVFB_SCREEN:-1920x1080x24} -noreset" "$script" "$@"
}
on_private_display() { [[ ${TARNWICK_PRIVATE_DISPLAY:-} == "$SCRIPT_NAME" ]]; }
