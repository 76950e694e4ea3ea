#!/usr/bin/env bash
# The host bridge test under ThreadSanitizer: a real JVM whose Java threads call the game's
# native callbacks before and during frames. Exits non-zero on any race in the game's code.
#   tools/tsan_bridge.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tsan >/dev/null
cmake --build build/tsan -j "${JOBS:-6}" --target jvm_bridge_tests
TSAN_OPTIONS="suppressions=$PWD/tests/jni/tsan.supp halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" \
  build/tsan/tests/jni/jvm_bridge_tests
