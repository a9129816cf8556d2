#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only when one is missing.
# Usage: scripts/ensure-deps.sh [gui] [test]
set -euo pipefail

want_gui=0; want_test=0
for a in "$@"; do
  case "$a" in gui) want_gui=1 ;; test) want_test=1 ;; esac
done

missing=()
need_cmd() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need_file() { [ -e "$1" ] || missing+=("$2"); }

need_cmd cmake cmake
need_cmd ninja ninja-build
need_cmd g++ g++
need_file /usr/include/gtest/gtest.h libgtest-dev
# the double-dummy solver that bridge/DoubleDummy wraps
need_file /usr/include/dds/dll.h libdds-dev
# the programs' allocator (the build goes on without it, more slowly)
need_file /usr/include/jemalloc/jemalloc.h libjemalloc-dev
if [ "$want_test" = 1 ]; then
  need_cmd clang++ clang
  # libFuzzer and the sanitizer runtimes of clang
  if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    missing+=("libclang-rt-dev")
  fi
fi
if [ "$want_gui" = 1 ]; then
  need_file /usr/lib/x86_64-linux-gnu/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake qt6-base-dev
fi

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" != 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
