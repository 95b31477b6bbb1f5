// fuzz_templates.cpp: a template file read at start-up, its entries shown and described, and each placed on a level.
#include "fuzz/fuzz_editor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_editor_start();
    fuzz_write_file("QTF.VX", data, size);
    load_qtf();
    empty_editor_level();
    draw_selection_window();
    for (int r = 0; r < QTF_TEMPLATES; r++) {
        draw_info_box(10, 10, 7, 5, r);
        template_description_lines(r);
        place_template(r, r % LEVEL_CELLS, (r * 7) % LEVEL_CELLS);
    }
    fuzz_show_level();
    empty_editor_level();
    return 0;
}
