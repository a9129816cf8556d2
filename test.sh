#!/usr/bin/env bash
# Builds a Release tree and a sanitizer tree, runs every test in both, builds
# the threading tests under ThreadSanitizer and runs them, then runs each fuzz
# target for a short bounded time. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-deps.sh test gui
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== Release build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPBN_TESTS=ON -DPBN_BENCH=ON \
  -DPBNFORQV_WERROR=ON >/dev/null
cmake --build build/release -j"$jobs"
echo "== Release tests"
ctest --test-dir build/release --output-on-failure --no-tests=error -j"$jobs"

echo "== Sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPBN_SANITIZE=ON -DPBN_TESTS=ON -DPBN_BENCH=OFF \
  -DPBNFORQV_WERROR=ON >/dev/null
cmake --build build/asan -j"$jobs"
echo "== Sanitizer tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure --no-tests=error -j"$jobs"

# Only the tests labelled "threads" (whole conversions on several threads at
# once): the rest of the suite has no second thread, and building it all a
# third time would cost CI its time for nothing.
echo "== ThreadSanitizer build (threading tests only)"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPBN_THREAD_SANITIZE=ON \
  -DPBN_TESTS=ON -DPBN_BENCH=OFF -DPBN_GUI=OFF -DPBNFORQV_WERROR=ON >/dev/null
cmake --build build/tsan -j"$jobs" --target test_threads
echo "== ThreadSanitizer tests"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build/tsan -L threads --output-on-failure --no-tests=error -j"$jobs"

if command -v clang++ >/dev/null 2>&1; then
  echo "== Fuzz build (clang, libFuzzer)"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPBN_FUZZ=ON -DPBN_TESTS=OFF -DPBN_BENCH=OFF -DPBN_GUI=OFF -DPBNFORQV_WERROR=ON >/dev/null
  cmake --build build/fuzz -j"$jobs"
  seconds=${PBN_FUZZ_SECONDS:-20}
  for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=build/fuzz/corpus/$name
    mkdir -p "$corpus"
    seeds=()
    [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
    echo "== Fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
      -print_final_stats=0 "$corpus" "${seeds[@]+"${seeds[@]}"}" 2>build/fuzz/$name.log \
      || { tail -n 60 build/fuzz/$name.log; echo "fuzz target $name failed"; exit 1; }
    grep -E '^#[0-9]+ +DONE' build/fuzz/$name.log || true
  done
else
  echo "clang++ not found: fuzz targets skipped"
fi
echo "== All tests passed"
