#!/usr/bin/env bash
# The advertising tests under ThreadSanitizer: the ad networks report from a worker
# thread and the game must see those reports only on the main thread. Only these test
# programs are built in this configuration, and each run is bounded in time.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tsan
cmake --build --preset tsan --target test_ads_sdk test_ads
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
for test in build/tsan/tests/platform/ads_sdk/test_ads_sdk build/tsan/tests/game/ads/test_ads; do
  timeout 600 scripts/with-display "$test"
done
