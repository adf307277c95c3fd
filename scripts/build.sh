#!/usr/bin/env bash
# Configures and builds. Usage: scripts/build.sh [--sanitize] [cmake options...]
#   (default)   optimised build in build/
#   --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/ (what CI tests)
# Further arguments go to cmake's configure step (CI adds -DSHOP_WERROR=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

dir="$root/build"
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-asan"
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHOP_SANITIZE=ON)
  shift
fi
options+=("$@")

# A compiler cache, where one is installed, makes rebuilds of other checkouts cheap; the folder is
# left out of the hash so that a checkout elsewhere (CI clones afresh) still finds its objects.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$root" -B "$dir" -G Ninja "${options[@]}"
cmake --build "$dir" -j"$(nproc)"
