#!/usr/bin/env bash
# Unpacks Debian's zlib source into the folder given (once), for the browser
# build: Emscripten's own zlib port would download it at build time.
set -euo pipefail
dest=$1
if [ -f "$dest/zlib.h" ]; then exit 0; fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
list=/etc/apt/sources.list.d/quenlo-deb-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "fetch-zlib-source: adding Debian's source list ($list)" >&2
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" | "${sudo_cmd[@]}" tee "$list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -q
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source -q zlib >/dev/null)
src=$(find "$work" -maxdepth 2 -name zlib.h -printf '%h\n' | head -n 1)
if [ -z "$src" ]; then echo "fetch-zlib-source: no zlib source unpacked" >&2; exit 1; fi
mkdir -p "$(dirname "$dest")"
rm -rf "$dest"
cp -r "$src" "$dest"
