#!/bin/sh
# play.sh [level]: installs what is missing, builds, makes the data and starts vxgame.
set -e
cd "$(dirname "$0")"
sh tools/install-deps.sh g++ cmake make pkg-config liballegro4-dev
if ! { cmake -S . -B build -DVX_TESTS=OFF && cmake --build build -j"$(nproc)"; } > build.log 2>&1; then
    cat build.log
    exit 1
fi
cd build/data
exec ../vxgame "$@"
