#!/usr/bin/env bash
# Builds the browser version into build/web/site (the assets must be built already).
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emcc finds its JavaScript helpers among the system's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
cmake --preset web >/dev/null
cmake --build build/web -j "${VELVARINE_JOBS:-$(nproc)}"
