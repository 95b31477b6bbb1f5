#!/bin/sh
# make_seeds.sh DATA SEEDS GAME_SEEDER EDITOR_SEEDER: one seed folder per fuzz target.
set -e
data=$1 seeds=$2
rm -rf "$seeds"
for t in level_game level_editor shapes help savegame demo templates selection config; do
    mkdir -p "$seeds/$t"
done
cp "$data"/LEVELS/*.VXL "$seeds/level_game/"
cp "$data"/LEVELS/*.VXL "$seeds/level_editor/"
cp "$data/sprit001.vx" "$seeds/shapes/"
cp "$data/vxhelp.txt" "$seeds/help/"
cp "$data"/demo/*.apl "$seeds/demo/"
cp "$data/QTF.VX" "$seeds/templates/"
"$3" "$seeds"
"$4" "$seeds"
