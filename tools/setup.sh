#!/usr/bin/env bash
# Installs the Debian packages a kind of work needs, when they are missing. Quick when all is there.
#   tools/setup.sh play   the desktop game and its asset build          (./play)
#   tools/setup.sh web    play's, and the browser build's toolchain       (./play --web)
#   tools/setup.sh test   web's, and what the tests and benchmarks use    (./test)
# As root it installs with apt-get, otherwise through sudo where there is one; where neither
# can, it names the packages to install and stops.
set -euo pipefail
kind="${1:-play}"
root="$(cd "$(dirname "$0")/.." && pwd)"

play=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
  libstb-dev fonts-dejavu-core libspng-dev libturbojpeg0-dev libcli11-dev libsqlite3-dev
  # the asset build: pictures in node, sounds from speech, notes and a sound font, the font cut down
  festival festvox-us-slt-hts abcmidi fluidsynth fluid-soundfont-gm sox libsox-fmt-mp3 lame fonttools
)
command -v node >/dev/null 2>&1 || play+=(nodejs)
command -v npm >/dev/null 2>&1 || play+=(npm)
web=(emscripten zopfli)   # the browser build, and its pictures deflated again
test=(
  libgtest-dev libgmock-dev libbenchmark-dev python3   # the tests, benchmarks and the scripts that play the game
  clang-14 libclang-rt-14-dev          # the fuzz targets
  openjdk-17-jdk-headless              # the host bridge through a real JVM
  pocketsphinx pocketsphinx-en-us      # the spoken words heard back
  chromium firefox-esr webkit2gtk-driver openssl   # the browser tests, and their https server
  xvfb                                 # an X display for WebKit and the benchmarks' SFML peer
  libsfml-dev
)
case "$kind" in
  play) packages=("${play[@]}") ;;
  web) packages=("${play[@]}" "${web[@]}") ;;
  test) packages=("${play[@]}" "${web[@]}" "${test[@]}") ;;
  *) echo "usage: tools/setup.sh play|web|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
cannot_install() {
  {
    echo "tools/setup.sh $kind: these packages are missing: ${missing[*]}"
    echo "Install them as root (or through sudo), then run this again:"
    echo "  apt-get install --no-install-recommends ${missing[*]}"
  } >&2
  exit 1
}
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); elif command -v sudo >/dev/null 2>&1; then sudo=(sudo); else cannot_install; fi
  command -v apt-get >/dev/null 2>&1 || cannot_install
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq || cannot_install
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
    cannot_install
fi

# The browser build's page and tests take their node modules from platform/web; the tests drive
# the system's chromium and firefox-esr, so puppeteer-core never downloads a browser.
if [ "$kind" != play ]; then
  web_dir="$root/platform/web"
  if [ ! -d "$web_dir/node_modules" ] || [ "$web_dir/package-lock.json" -nt "$web_dir/node_modules/.package-lock.json" ]; then
    (cd "$web_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
