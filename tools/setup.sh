#!/usr/bin/env bash
# Installs what building, testing and the asset tool need, when it is missing. Quick when all is there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
  libstb-dev fonts-dejavu-core libspng-dev libturbojpeg0-dev libcli11-dev zlib1g-dev libsqlite3-dev
  clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsfml-dev xvfb openjdk-17-jdk-headless
  festival festvox-us-slt-hts abcmidi fluidsynth fluid-soundfont-gm sox libsox-fmt-mp3 lame
  pocketsphinx pocketsphinx-en-us
  emscripten chromium firefox-esr webkit2gtk-driver openssl
)
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The browser tests drive the system's chromium and firefox-esr; puppeteer-core never downloads a browser.
web="$(cd "$(dirname "$0")/.." && pwd)/platform/web"
if [ ! -d "$web/node_modules" ] || [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
  (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
