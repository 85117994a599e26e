#!/usr/bin/env bash
# Builds the browser edition: the page in build-web/site/ (index.html, its
# modules, quenlo.js and quenlo.wasm), ready for any static host. Needs
# emscripten and node-acorn (scripts/install-deps.sh); the code page 932
# tables come from the host's ICU, zlib from Debian's source package.
# --tests also installs the browser tests' packages (web/package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."
say() { printf 'build-web: %s\n' "$*" >&2; }
out=build-web
site=$out/site
# emcc's optimizer needs acorn, which node-acorn puts here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

say "building the text tables generator (host, with ICU)"
cmake -S . -B $out/host -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENLO_BUILD_TESTS=OFF \
  -DQUENLO_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build $out/host --target make_text_tables -j2
mkdir -p $out/generated
tables=$PWD/$out/generated/TextTableData.cpp
$out/host/src/common/tables/make_text_tables "$tables.new"
# Unchanged tables keep their time stamp, so nothing rebuilds for them.
if cmp -s "$tables.new" "$tables"; then rm "$tables.new"; else mv "$tables.new" "$tables"; fi

say "zlib from Debian's source"
./scripts/fetch-zlib-source.sh $out/zlib-src

say "building the WebAssembly module"
emcmake cmake -S . -B $out/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="-fwasm-exceptions" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS="-fwasm-exceptions -O2" \
  -DQUENLO_ZLIB_SOURCE="$PWD/$out/zlib-src" -DQUENLO_TEXT_TABLES_SOURCE="$tables" \
  "${launcher[@]}" >/dev/null
cmake --build $out/wasm -j2

say "assembling the page in $site/"
rm -rf $site
mkdir -p $site
cp -r web/index.html web/src $site/
cp $out/wasm/src/web/quenlo.js $out/wasm/src/web/quenlo.wasm $site/src/
if [ "${1:-}" = "--tests" ]; then
  say "installing the browser tests' packages (no browser is downloaded)"
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix web --no-audit --no-fund >/dev/null
fi
say "done: $site/"
