#!/usr/bin/env bash
# Installs the Debian packages Quenlo builds, tests and runs with.
# Idempotent: does nothing (and needs no network) when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format pkg-config ccache
  qt6-base-dev qt6-image-formats-plugins qt6-svg-dev qt6-tools-dev qt6-l10n-tools
  qt6-translations-l10n  # Japanese for Qt's own dialog buttons
  libicu-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont fonts-noto-cjk
  libclang-rt-14-dev
  poppler-utils
  emscripten node-acorn chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
