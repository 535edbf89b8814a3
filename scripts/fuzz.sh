#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds every harness in fuzz/ with clang (libFuzzer, ASan, UBSan) and runs each for
# SECONDS (default 60). Seeds come from fuzz/corpus/<Harness>/ when it exists; new inputs collect in the
# build folder; a crashing input is saved there as <Harness>-crash-... and ends the run with an error.
# FUZZ_BUILD_DIR chooses the build folder (default build-fuzz).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir=${FUZZ_BUILD_DIR:-$top/build-fuzz}
cxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ is needed (Debian: apt-get install clang-14)" >&2
  exit 2
fi
if [ ! -f "$dir/build.ninja" ]; then
  # The libraries get coverage instrumentation too, so that the fuzzer sees into the code under test.
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
    -DDV_FUZZ=ON -DDV_BUILD_TESTS=OFF -DDV_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" >/dev/null
fi
status=0
for source in "$top"/fuzz/*Fuzz.cpp; do
  name=$(basename "$source" .cpp)
  cmake --build "$dir" --target "$name"
  mkdir -p "$dir/corpus/$name" "$dir/artifacts"
  seeds=()
  [ -d "$top/fuzz/corpus/$name" ] && seeds=("$top/fuzz/corpus/$name")
  echo "fuzz.sh: running $name for $seconds s"
  if ! "$dir/bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$dir/artifacts/$name-" "$dir/corpus/$name" "${seeds[@]}"; then
    echo "fuzz.sh: $name found a failing input; see $dir/artifacts/" >&2
    status=1
  fi
done
exit $status
