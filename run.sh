#!/usr/bin/env bash
# Sets everything up, builds the window and quenlo-cli in a release tree and
# opens the viewer. Benchmarks, tests and fuzzers are left to ./test.sh.
# Arguments go to the program: ./run.sh OLD.jww NEW.jww
# ./run.sh --web builds the browser edition and serves it on localhost.
set -euo pipefail
cd "$(dirname "$0")"
say() { printf 'run.sh: %s\n' "$*" >&2; }

say "checking the Debian packages Quenlo needs"
./scripts/install-deps.sh
if [ "${1:-}" = "--web" ]; then
  # The browser edition instead: built into build-web/site/ and served here.
  ./scripts/build-web.sh
  port=${QUENLO_WEB_PORT:-8025}
  say "serving the page at http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port"
fi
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
