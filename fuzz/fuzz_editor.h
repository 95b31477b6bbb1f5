// fuzz_editor.h: the editor's side of the fuzz targets: its start-up headless and what it shows of a level.
#ifndef VX_FUZZ_EDITOR_H
#define VX_FUZZ_EDITOR_H

#include "editor/editor.h"
#include "fuzz/fuzz_util.h"

// The editor as after start-up at 640 x 480 with the built shape and template files.
void fuzz_editor_start();

// What the editor does with a level it opened: sorts, draws the level
// picture, the view, the zoom map, the status window and an info box for
// every item, enemy and lift.
void fuzz_show_level();

#endif
