#!/usr/bin/env bash
# Installs what is missing, checks the layout and the layering of the sources (quick, so first),
# builds with the sanitizers and warnings as errors, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/check-format.sh"
bash "$root/scripts/check-layering.sh"
bash "$root/scripts/build.sh" --sanitize -DSHOP_WERROR=ON

# A short pass of every fuzz target over its corpus (regression inputs included) and a little
# beyond, so that a parser that crashes again fails the build.
bash "$root/scripts/fuzz.sh" 20

cd "$root/build-asan"
ctest --output-on-failure -j"$(nproc)" --timeout 300
