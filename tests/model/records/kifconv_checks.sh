#!/usr/bin/env bash
# kifconv_checks.sh KIFCONV DATA: what kifconv says and returns for its usage,
# a missing file, a folder, a refused file (line and reason), a ZPX input (a
# position only) and a good conversion; the exit code is 0 only when the
# output was written.
set -u
kifconv=$1 data=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'V2.2\nPI\n+\n+7776FU\n-3334FU\n+7775FU\n' >"$scratch/bad.csa"
printf '<teban>sente</teban>\n' >"$scratch/pos.zpx"
failures=0

# check WANT TEXT COMMAND...: WANT is 0 or "fail" (any non-zero code).
check() {
  local want=$1 text=$2
  shift 2
  local output code ok=1
  output=$("$@" 2>&1)
  code=$?
  if [[ $want == 0 && $code -ne 0 ]] || [[ $want == fail && $code -eq 0 ]]; then ok=0; fi
  if [[ $output != *"$text"* ]]; then ok=0; fi
  if [[ $ok -eq 0 ]]; then
    echo "FAILED: $* (exit $code, wanted $want and \"$text\")"
    echo "$output" | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
}

check 0 "usage: kifconv IN OUT" "$kifconv" --help
check fail "usage: kifconv IN OUT" "$kifconv" only-one.kif
check fail "$scratch/missing.kif: no such file" "$kifconv" "$scratch/missing.kif" "$scratch/out.csa"
mkdir "$scratch/folder.kif"
check fail "is a folder" "$kifconv" "$scratch/folder.kif" "$scratch/out.csa"
check fail "bad.csa: line 6: the move +7775FU does not play" "$kifconv" "$scratch/bad.csa" "$scratch/out.kif"
check fail "the extension is none of" "$kifconv" "$scratch/bad.txt" "$scratch/out.kif"
check fail "the extension must be kif, csa or zpx" "$kifconv" "$data/jkf_9fu.kif" "$scratch/out.kifu"
check 0 "read as a position only" "$kifconv" "$scratch/pos.zpx" "$scratch/pos.kif"
check 0 "" "$kifconv" "$data/jkf_shogidb2.kifu" "$scratch/game.csa"
[[ -s $scratch/game.csa && -s $scratch/pos.kif ]] || { echo "FAILED: no output written"; failures=$((failures + 1)); }
[[ ! -e $scratch/out.kif && ! -e $scratch/out.csa && ! -e $scratch/out.kifu ]] ||
  { echo "FAILED: an output written for a refused input"; failures=$((failures + 1)); }

echo "$failures failed"
[[ $failures -eq 0 ]]
