#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in a build folder of their own and runs each
# for a fixed number of inputs, starting from its seeds in fuzz/corpus/<name> (the translator's
# writers also from the statements recorded in tests/db_corpus). A failure leaves
# the input that caused it in the fuzz build folder (crash-..., leak-..., timeout-...) and ends
# the script with an error.
#   scripts/fuzz.sh [runs per target]          (default 20000; KAVORIN_FUZZ_BUILD: the folder)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${KAVORIN_FUZZ_BUILD:-$root/build-fuzz}
runs=${1:-20000}

CC=clang-16 CXX=clang++-16 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKAVORIN_FUZZ=ON -DKAVORIN_QT=OFF -DKAVORIN_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzzers -j "${KAVORIN_JOBS:-$(nproc)}"

cd "$build/fuzz"
# The translator's writers also start from the statements the tests recorded, one file each.
statements=seeds-statements
rm -rf "$statements"
mkdir -p "$statements"
awk -v dir="$statements" '{ f = dir "/" NR; printf "%s", $0 > f; close(f) }' \
  "$root"/tests/db_corpus/recorded.txt "$root"/tests/db_corpus/selects.txt
for seeds in "$root"/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  found="found-$name"
  mkdir -p "$found"
  extra=()
  case "$name" in jet_translate | pg_translate) extra=("$statements") ;; esac
  echo "fuzz_$name: $runs runs"
  # -seed fixes the sequence of inputs, so a run is repeatable; new inputs go to $found.
  if ! ./"fuzz_$name" -runs="$runs" -seed=1 -max_len=512 -timeout=10 -rss_limit_mb=2048 \
      "$found" "$seeds" "${extra[@]}" >"$name.log" 2>&1; then
    tail -n 40 "$name.log"
    echo "fuzz_$name failed: its input is in $build/fuzz"
    exit 1
  fi
  grep -E "^Done [0-9]+ runs" "$name.log" || tail -n 3 "$name.log"
done
