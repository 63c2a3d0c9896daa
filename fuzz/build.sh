#!/usr/bin/env bash
# Builds the libFuzzer target for the formula evaluator with clang.
#   fuzz/build.sh [output-dir]        (default: build/fuzz)
# Run it, for example, with
#   mkdir -p fuzz/corpus-work
#   nice build/fuzz/fuzz_formula -jobs=1 -max_len=1024 -max_total_time=600 \
#        fuzz/corpus-work fuzz/corpus
# and copy any crashing input into fuzz/corpus so the test suite replays it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/fuzz}"
mkdir -p "$out"
sources=(
  "$root"/src/formula/*.cpp
  "$root"/src/base/*.cpp
  "$root/tests/support/referenceevaluator.cpp"
  "$root/tests/support/selfcheck.cpp"
  "$root/fuzz/fuzz_formula.cpp"
)
"${CXX:-/usr/bin/clang++}" -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -Wall -Wextra -Wpedantic -I"$root/src" -I"$root/tests" "${sources[@]}" -o "$out/fuzz_formula"
echo "built $out/fuzz_formula"
