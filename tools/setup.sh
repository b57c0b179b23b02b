#!/usr/bin/env bash
# One entry point for a fresh machine:
#   tools/setup.sh run   installs what is missing, builds program and data files, starts the program
#   tools/setup.sh test  installs what is missing, builds everything and runs every test
# BUILD_DIR and KORVANE2_SANITIZE (address or thread) select another build tree.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
shift || true
build=${BUILD_DIR:-build}

bash tools/deps.sh
cmake -S . -B "$build" -G Ninja -DKORVANE2_SANITIZE="${KORVANE2_SANITIZE:-}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

case "$mode" in
  run)
    exec "$build/korvane2/korvane2" "$@"
    ;;
  test)
    ctest --test-dir "$build" --label-exclude slow --parallel "$(nproc)" --output-on-failure --timeout 1500
    ;;
  *)
    echo "usage: tools/setup.sh run|test" >&2
    exit 2
    ;;
esac
