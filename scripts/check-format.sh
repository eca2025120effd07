#!/usr/bin/env bash
# Checks that every C++ source file is laid out as .clang-format says.
#   check-format.sh [DIR]   the files below DIR (default: the checkout's);
#                           build trees, the libraries' sources and the
#                           tests' planted trees left out
# Prints each file that clang-format would change, with its first change,
# and exits 1 when there is any; `clang-format -i FILE` lays it out.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DIR=${1:-$ROOT}
FORMAT=$(command -v clang-format || true)
[[ -n $FORMAT ]] || { echo "check-format: clang-format is missing (scripts/setup.sh installs it)" >&2; exit 2; }

unformatted=0
while IFS= read -r -d '' file; do
  if ! "$FORMAT" --style=file:"$ROOT/.clang-format" --dry-run --Werror "$DIR/$file" >/dev/null 2>&1; then
    first=$("$FORMAT" --style=file:"$ROOT/.clang-format" --dry-run "$DIR/$file" 2>&1 || true)
    first=${first%%$'\n'*}
    echo "${file#./}: not laid out as .clang-format says (${first#"$DIR"/})"
    unformatted=$((unformatted + 1))
  fi
done < <(cd "$DIR" && find . \( -name build -o -name .deps -o -name .git -o -path './tests/*/planted' \) -prune -o \
           -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [[ $unformatted -gt 0 ]]; then
  echo "check-format: $unformatted file(s) to lay out with clang-format -i"
  exit 1
fi
