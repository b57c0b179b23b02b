#!/usr/bin/env bash
# test_code_check.sh SOURCE_DIR: the benchmarks and tools stand on production
# code alone. Fails, naming the lines, when a source or header under bench/ or
# tools/ includes a file under tests/, or one of their CMake files links a
# test_support_* library.
set -u
cd "$1" || exit 2
includes=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*tests/' bench tools \
             --include='*.cpp' --include='*.h' --include='*.hpp')
links=$(grep -rnE 'test_support_' bench tools --include='*.cmake' --include='CMakeLists.txt')
status=0
if [[ -n $includes ]]; then
  echo "bench/ and tools/ must not include test code:"
  echo "$includes" | sed 's/^/  /'
  status=1
fi
if [[ -n $links ]]; then
  echo "bench/ and tools/ must not link test support libraries:"
  echo "$links" | sed 's/^/  /'
  status=1
fi
[[ $status -eq 0 ]] && echo "bench/ and tools/ use no test code"
exit $status
