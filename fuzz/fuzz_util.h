// fuzz_util.h: what the fuzz targets share: a headless library, a scratch folder beside the data, input files.
#ifndef VX_FUZZ_UTIL_H
#define VX_FUZZ_UTIL_H

#include <cstddef>
#include <cstdint>

// Starts the library headless once, with messages silenced, and moves into a
// scratch folder of this process that holds links to the built data folder
// (shape file, templates, help, demos, the shipped levels), with a 640 x 480
// memory bitmap as the screen. Every target calls it at the top of
// LLVMFuzzerTestOneInput; it returns 1 the first time, when it did all that.
int fuzz_start();

// The input as a file in the scratch folder; a link of that name goes first.
void fuzz_write_file(const char *name, const uint8_t *data, size_t size);

// A memory bitmap of w x h as the screen, cleared.
void fuzz_use_screen(int w, int h);

#endif
