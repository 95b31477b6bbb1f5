// tools.h: the parts of the data builder.
#ifndef VX_TOOLS_H
#define VX_TOOLS_H

// make_art.cpp: fills the palette, the 1024 shapes, the animation sequences,
// the shape flags and the map colours (the sprite set of vx.h). 1 when done.
int make_art();

// make_levels.cpp: reads every level source in source_dir and writes the
// levels through save_level into LEVELS/ of the current folder. 1 when done.
int make_levels(const char *source_dir);

// make_levels.cpp: reads one level source into the level model (cleared
// first) and gives its level number. 1 when done; on a bad source it prints
// "file:line: what" to stderr, leaves the same text in last_message, clears
// the model and returns 0. The program provides construct_lift.
int parse_level_source(const char *path, int *level_number);

// make_sounds.cpp: writes the nine samples snd/snd00.wav .. snd/snd08.wav
// into the current folder. 1 when done.
int make_sounds();

// make_help.cpp: writes the help text "vxhelp.txt" into the current folder. 1 when done.
int make_help();

// make_demos.cpp: writes the demos "demo/*.apl" into the current folder from
// the routes in source_dir. 1 when done.
int make_demos(const char *source_dir);

// make_templates.cpp: writes the editor's template file "QTF.VX" into the
// current folder. 1 when done.
int make_templates();

// make_bench_level.cpp: writes to path a level with every table full (500
// items, 100 enemies, 20 lifts of 20 steps), for the benchmarks. 1 when done.
int make_bench_level(const char *path);

#endif
