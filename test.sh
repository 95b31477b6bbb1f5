#!/bin/sh
# test.sh: installs what is missing, builds with the sanitizers and runs every test.
set -e
cd "$(dirname "$0")"
sh tools/install-deps.sh g++ cmake make pkg-config liballegro4-dev \
    googletest libgtest-dev xvfb xdotool imagemagick x11-utils clang libclang-rt-14-dev
if ! { cmake -S . -B build-test -DVX_SANITIZE=ON -DVX_TESTS=ON &&
       cmake --build build-test -j"$(nproc)"; } > build-test.log 2>&1; then
    cat build-test.log
    exit 1
fi
# Unit tests run once: one that fails is a fault to find. Whole-program tests
# drive real windows with real timing; one that fails is run again (at most
# three runs) before it counts as failed.
status=0
ctest --test-dir build-test --output-on-failure -j"$(nproc)" -LE wholeprogram || status=1
# The fuzz targets, built with clang and its fuzzing runtime, run once over
# their seeds and every saved reproducer.
if ! { cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DVX_FUZZ=ON -DVX_TESTS=OFF &&
       cmake --build build-fuzz -j"$(nproc)"; } > build-fuzz.log 2>&1; then
    cat build-fuzz.log
    exit 1
fi
sh fuzz/replay.sh build-fuzz || status=1
ctest --test-dir build-test --output-on-failure -L wholeprogram --repeat until-pass:3 || status=1
exit $status
