#!/usr/bin/env bash
# Sets everything up, builds a release tree and opens the viewer.
# Arguments go to the program: ./run.sh OLD.jww NEW.jww
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENLO_BUILD_TESTS=OFF >/dev/null
cmake --build build
if [ -x build/src/quenlo ]; then
  exec build/src/quenlo "$@"
fi
exec build/src/quenlo-cli --version "$@"
