#!/usr/bin/env bash
# Sets everything up, builds the window and quenlo-cli in a release tree and
# opens the viewer. Benchmarks, tests and fuzzers are left to ./test.sh.
# Arguments go to the program: ./run.sh OLD.jww NEW.jww
set -euo pipefail
cd "$(dirname "$0")"
say() { printf 'run.sh: %s\n' "$*" >&2; }

say "checking the Debian packages Quenlo needs"
./scripts/install-deps.sh
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
say "configuring build/ (release with debug info)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENLO_BUILD_TESTS=OFF \
  -DQUENLO_BUILD_BENCH=OFF -DQUENLO_FUZZ=OFF "${launcher[@]}" >/dev/null
targets=(quenlo-cli)
if cmake --build build --target help | grep -q '^quenlo:'; then
  targets+=(quenlo)
fi
say "building ${targets[*]} (the first build takes a few minutes)"
cmake --build build --target "${targets[@]}"
if [ -x build/src/quenlo ]; then
  say "opening the window"
  exec build/src/quenlo "$@"
fi
say "Qt Widgets is missing: only quenlo-cli was built"
exec build/src/quenlo-cli --version "$@"
