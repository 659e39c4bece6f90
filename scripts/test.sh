#!/usr/bin/env bash
# Builds Varnelight with AddressSanitizer and UndefinedBehaviorSanitizer, failing on any compiler
# warning, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/check-layers.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVARNELIGHT_SANITIZE=ON -DVARNELIGHT_TESTS=ON -DVARNELIGHT_WERROR=ON
cmake --build build/test -j"$(nproc)"
cd build/test
ctest --output-on-failure -j"$(nproc)" --timeout 300
