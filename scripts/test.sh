#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test through CTest.
#   scripts/test.sh            ASan+UBSan build, ThreadSanitizer build, then the main build (ends with its CTest summary)
#   scripts/test.sh --no-tsan  without the ThreadSanitizer build
#   scripts/test.sh --quick    the main build only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

asan=1
tsan=1
for arg in "$@"; do
    case "$arg" in
        --tsan) tsan=1 ;;
        --no-tsan) tsan=0 ;;
        --quick) asan=0; tsan=0 ;;
        *) echo "unknown option: $arg" >&2; exit 2 ;;
    esac
done

scripts/install-deps.sh
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    echo "== $dir"
    scripts/build.sh "$dir" "$@"
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --label-exclude benchmark-smoke
}

if [ "$asan" = 1 ]; then
    run_suite build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENWOLD_WERROR=ON -DFENWOLD_BENCHMARKS=OFF \
        -DFENWOLD_SANITIZE=address,undefined
fi
if [ "$tsan" = 1 ]; then
    run_suite build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENWOLD_WERROR=ON -DFENWOLD_BENCHMARKS=OFF \
        -DFENWOLD_SANITIZE=thread
fi

echo "== build/main"
scripts/build.sh build/main -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENWOLD_WERROR=ON
ctest --test-dir build/main --output-on-failure --parallel "$jobs"
