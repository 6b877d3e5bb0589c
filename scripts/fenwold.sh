#!/usr/bin/env bash
# The main job: installs what is missing, builds the fenwold program and runs it.
#   scripts/fenwold.sh              fenwold generate on this repository's project with the built-in defaults
#   scripts/fenwold.sh ARGS...      fenwold ARGS..., e.g. generate --set adaptiveSampling=true
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh
build="$root/build/main"
log="$root/build/fenwold-build.log"
mkdir -p "$root/build"
# The test command's main build: a later scripts/test.sh reuses it.
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENWOLD_WERROR=ON &&
    cmake --build "$build" --target fenwold --parallel "$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "fenwold.sh: the build failed (log: $log)" >&2
    exit 1
fi
[ $# -eq 0 ] && set -- generate
exec "$build/Programs/fenwold/fenwold" "$@"
