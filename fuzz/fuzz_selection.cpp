// fuzz_selection.cpp: a selection file read as Paste From Disk reads it, its picture, and pasted at places across a shipped level.
#include "fuzz/fuzz_editor.h"

static const int paste_places[][2] = { { 0, 0 }, { 40, 60 }, { 99, 99 }, { 95, 3 } };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_editor_start();
    fuzz_write_file("fuzz.sel", data, size);
    if (!load_level(1, 0))
        abort();
    if (read_selection_file("fuzz.sel")) {
        draw_paste_preview();
        for (const auto &p : paste_places)
            paste_from_disk(p[0], p[1]);
        fuzz_show_level();
    }
    empty_editor_level();
    return 0;
}
