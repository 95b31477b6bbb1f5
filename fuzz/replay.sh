#!/bin/sh
# replay.sh BUILD: runs every fuzz target once over each of its seeds and saved reproducers.
set -e
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
failed=0
for t in level_game level_editor shapes help savegame demo templates selection config; do
    # The level reproducers serve the game's and the editor's level targets.
    shared=""
    case $t in level_*) shared="$here/repro/level" ;; esac
    files=$(find "$build/fuzz/seeds/$t" "$here/repro/$t" $shared -type f 2>/dev/null | sort)
    if ! "$build/fuzz/fuzz_$t" -timeout=20 $files > "$build/fuzz/replay_$t.log" 2>&1; then
        echo "fuzz_$t fails on its seeds or reproducers:"
        tail -40 "$build/fuzz/replay_$t.log"
        failed=1
    else
        echo "fuzz_$t: $(echo "$files" | wc -l) files replayed"
    fi
done
exit $failed
