#!/bin/sh
# campaign.sh BUILD TARGET SECONDS: fuzzes one target for that long on one core, going on past
# crashes and hangs; the corpus grows in BUILD/fuzz/corpus/TARGET, findings land in
# BUILD/fuzz/findings/TARGET/ (crash-*, timeout-*, oom-*).
set -e
build=$(cd "$1" && pwd)
t=$2
seconds=$3
corpus="$build/fuzz/corpus/$t"
findings="$build/fuzz/findings/$t"
mkdir -p "$corpus" "$findings"
cp -n "$build/fuzz/seeds/$t"/* "$corpus/" 2>/dev/null || true
cd "$findings"
exec "$build/fuzz/fuzz_$t" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -timeout=10 -rss_limit_mb=2048 -max_total_time="$seconds" \
    -artifact_prefix="$findings/" "$corpus"
