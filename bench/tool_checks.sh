#!/usr/bin/env bash
# tool_checks.sh PERFT MODEL_PERFT TSUME_BENCH THINK_BENCH TSUME_COMPARE: the tools' answers to
# bad input and to startpos. Each case runs a tool and checks its exit code
# (0, or any non-zero) and a text its output must hold.
set -u
perft=$1 model_perft=$2 tsume_bench=$3 think_bench=$4 tsume_compare=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
: >"$scratch/empty.txt"
printf '# only a comment\n\n' >"$scratch/none.txt"
printf '4k4/9/9/9/9/9/9/9/4K4 b G 1\tmate 1\n' >"$scratch/wrong.txt"  # no mate in one there
printf 'P3k4/9/9/9/9/9/9/9/4K4 b - 1\tnomate\n' >"$scratch/dead.txt"
failures=0

# check WANT TEXT COMMAND...: WANT is 0 or "fail" (any non-zero code).
check() {
  local want=$1 text=$2
  shift 2
  local output code
  output=$("$@" 2>&1)
  code=$?
  local ok=1
  if [[ $want == 0 && $code -ne 0 ]] || [[ $want == fail && $code -eq 0 ]]; then ok=0; fi
  if [[ $output != *"$text"* ]]; then ok=0; fi
  if [[ $ok -eq 0 ]]; then
    echo "FAILED: $* (exit $code, wanted $want and \"$text\")"
    echo "$output" | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
}

check 0 "method bulk" "$perft" startpos 2
check 0 "900" "$perft" startpos 2 --make
check 0 "method make" "$perft" startpos 1 --make
check fail "DEPTH must be a whole number from 0 to 20" "$perft" startpos 21
check fail "DEPTH must be a whole number from 0 to 20" "$perft" startpos -1
check fail "last rank" "$perft" "4k3P/9/9/9/9/9/9/9/4K4 b - 1" 1
check fail "two unpromoted pawns" "$perft" "4k4/9/9/9/9/4P4/4P4/9/4K4 b - 1" 1
check fail "not to move, is in check" "$perft" "4k4/4R4/9/9/9/9/9/9/4K4 b - 1" 1
check 0 "method bulk" "$perft" "4k4/4p4/9/9/9/9/9/4R4/4K4 b - 1" 1  # the rook's line is blocked
check fail "in check from 6c" "$perft" "4k4/9/3N5/9/9/9/9/9/4K4 b - 1" 1
check fail "in check from 6b" "$perft" "4k4/3+P5/9/9/9/9/9/9/4K4 b - 1" 1
check 0 "method bulk" "$perft" "4k4/5+P3/9/9/9/9/9/9/4K4 w - 1" 1
check fail "too many pieces of kind 'R'" "$perft" "4k4/9/9/9/9/9/9/9/4K4 b 3R 1" 1
check 0 "30" "$model_perft" startpos 1
check fail "DEPTH must be a whole number from 0 to 20" "$model_perft" startpos x
check fail "two kings" "$model_perft" "4k4/9/9/9/9/9/9/9/3KK4 b - 1" 1
check fail "not to move, is in check" "$model_perft" "4k4/9/9/9/9/9/9/4r4/4K4 w - 1" 1
check fail "no such file" "$tsume_bench" "$scratch/missing.txt"
check fail "is a folder" "$tsume_bench" "$scratch"
check fail "the file is empty" "$tsume_bench" "$scratch/empty.txt"
check fail "holds no problem" "$tsume_bench" "$scratch/none.txt"
check fail "wrong 1" "$tsume_bench" "$scratch/wrong.txt" --time 50
check fail "can never move" "$tsume_bench" "$scratch/dead.txt"
check fail "--nodes must be a whole number from 1 to 4294967295" "$tsume_bench" "$scratch/wrong.txt" --nodes 0
check fail "--runs must be a whole number from 1 to 100" "$tsume_compare" --runs 0 "$scratch/wrong.txt"
check fail "--time must be a whole number from 1 to 4294967295" "$tsume_compare" --time x "$scratch/wrong.txt"
check fail "is a folder" "$think_bench" --senkei /dev/null "$scratch"
check fail "the file is empty" "$think_bench" --senkei /dev/null "$scratch/empty.txt"
check fail "holds no position" "$think_bench" --senkei /dev/null "$scratch/none.txt"
check fail "no such file" "$think_bench" --senkei /dev/null nothing-here.txt
check fail "--depth must be a whole number from 2 to 20" "$think_bench" --depth 1 startpos
check fail "last rank" "$think_bench" --senkei /dev/null "4k3P/9/9/9/9/9/9/9/4K4 b - 1"

echo "$failures failed"
[[ $failures -eq 0 ]]
