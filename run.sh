#!/usr/bin/env bash
# Builds both programs when needed, then converts FOLDER (default: examples/).
# ./run.sh [--gui] [pbnforqv options] [FOLDER]...
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

gui=0
args=()
for a in "$@"; do
  if [ "$a" = "--gui" ]; then gui=1; else args+=("$a"); fi
done

# Both programs are built every time, so that `cmake --install build/release`
# installs both after this script alone.
scripts/ensure-deps.sh gui
if [ ! -x build/release/pbnforqv ] || [ ! -x build/release/pbnforqv-gui ]; then
  echo "Building (the first time takes a few minutes)..." >&2
fi
# The same tree as test.sh's Release build; only the two programs are built.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target pbnforqv pbnforqv-gui >/dev/null
if [ "$gui" = 1 ]; then
  exec build/release/pbnforqv-gui
fi

# Without a folder the bundled examples are converted into build/examples-out,
# so that a try-out does not write to the desktop.
has_path=0
skip=0
for a in "${args[@]+"${args[@]}"}"; do
  if [ "$skip" = 1 ]; then skip=0; continue; fi
  case "$a" in -o|--output|-j|--jobs|--max-size) skip=1 ;; -*) ;; *) has_path=1 ;; esac
done
if [ "$has_path" = 0 ]; then
  args+=(-o "$root/build/examples-out" "$root/examples")
fi
exec build/release/pbnforqv "${args[@]}"
