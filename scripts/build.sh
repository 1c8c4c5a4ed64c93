#!/usr/bin/env bash
# build.sh <build dir> [--target T] [cmake options...]: configures (once) and
# builds with Ninja: everything, or only target T.
set -euo pipefail
dir=$1; shift
target=()
if [[ ${1:-} == --target ]]; then target=(--target "$2"); shift 2; fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" "${target[@]}"
