#!/usr/bin/env bash
# Builds the kit into build/kit (the tree QUARNDIR points to) and runs the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIT_TESTS=OFF >/dev/null
cmake --build build
./scripts/demo.sh build/kit
