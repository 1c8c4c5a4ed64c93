#!/usr/bin/env bash
# Installs the dependencies, builds, and paints the sample photo with a
# painter (Simmo's loose oil sketch unless another module is named).
# paint-sample.sh [painter module] [photo] [output]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
module=${1:-build/release/bin/Simmo.ka2}
photo=${2:-resources/samples/coffee.png}
output=${3:-build/painted.png}
build/release/bin/kapaint "$module" "$photo" "$output" --script "ImageID=1,Material=6,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50"
echo "Painted picture: $output"
