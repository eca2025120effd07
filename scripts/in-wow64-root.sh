#!/usr/bin/env bash
# Runs a command inside the Debian 13 root that scripts/setup.sh makes for
# Wine 10, the Wine here that runs 32-bit Windows programs (in WoW64 mode,
# inside a 64-bit process: this machine's kernel runs no 32-bit Linux
# program). Debian 12 cannot have it beside its own Wine: it needs a newer
# glibc.
#   in-wow64-root.sh CMD [ARGS...]
#
# The command sees the host's /proc, /sys, /dev and /tmp (the X displays and
# the wineservers' sockets) and this checkout at their own paths, and starts
# in the current folder. The mounts live in a mount namespace of the
# command's own, so none is left behind when it ends and nothing outside
# sees them; the command keeps this script's process id.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WOW64_ROOT=${TARNWICK_WOW64_ROOT:-${TARNWICK_DEPS:-$ROOT/.deps}/wow64-root}

[[ $# -gt 0 ]] || { echo "usage: in-wow64-root.sh CMD [ARGS...]" >&2; exit 127; }
[[ -x $WOW64_ROOT/usr/lib/wine/wine64 ]] ||
  { echo "in-wow64-root: no Wine 10 in $WOW64_ROOT (scripts/setup.sh makes it)" >&2; exit 127; }
[[ $EUID -eq 0 ]] || exec sudo --preserve-env "$0" "$@"

# The command runs where it was asked to, if that folder is in sight.
case $PWD in
  "$ROOT" | "$ROOT"/* | /tmp | /tmp/*) here=$PWD ;;
  *) here=/ ;;
esac

# shellcheck disable=SC2016  # expanded by the inner shell
exec unshare --mount --propagation private -- /bin/bash -c '
  set -e
  root=$1 checkout=$2 here=$3; shift 3
  for dir in /proc /sys /dev /tmp; do mount --rbind "$dir" "$root$dir"; done
  mkdir -p "$root$checkout"
  mount --bind "$checkout" "$root$checkout"
  exec chroot "$root" /usr/bin/env --chdir="$here" "$@"
' in-wow64-root "$WOW64_ROOT" "$ROOT" "$here" "$@"
