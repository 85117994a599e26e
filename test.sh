#!/usr/bin/env bash
# Sets everything up, builds an ASan+UBSan tree and runs every test there,
# then builds the release tree with its tests and runs them too, so that
# neither build regresses. Warnings are errors in both.
# Extra arguments go to ctest (./test.sh -R Clip).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# LeakSanitizer's tracer can crash at exit reading dynamic TLS it recorded
# through __tls_get_addr on this glibc (a junk block, "Tracer caught signal
# 11"); static TLS is still scanned, so leaks are still found.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENLO_SANITIZE=ON \
  -DQUENLO_WERROR=ON -DQUENLO_BUILD_TESTS=ON -DQUENLO_BUILD_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$(nproc)" "$@"

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUENLO_WERROR=ON -DQUENLO_BUILD_TESTS=ON -DQUENLO_BUILD_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build-release
ctest --test-dir build-release --output-on-failure --no-tests=error -j "$(nproc)" "$@"

# The browser edition, where emscripten, npm and Chromium are installed: built,
# then driven in headless Chromium against this tree's quenlo-cli.
if command -v emcc >/dev/null && command -v npm >/dev/null && [ -x /usr/bin/chromium ]; then
  ./scripts/build-web.sh --tests
  QUENLO_CLI=$PWD/build-release/src/quenlo-cli QUENLO_SYNTH=$PWD/build-release/bench/make_synthetic \
    npm --prefix web test
fi
