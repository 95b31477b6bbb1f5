// fuzz_editor.cpp: the editor's start-up headless and what it shows of an open level, for the fuzz targets.
#include "fuzz/fuzz_editor.h"

#include <cstdlib>

void fuzz_editor_start()
{
    if (!fuzz_start())
        return;
    if (!prepare_editor())
        abort();
}

// What the editor shows of the level once it is open.
void fuzz_show_level()
{
    sort_enemies();
    sort_items();
    reset_animations();
    redraw_level();
    center_view_on_start();
    draw_status_window();
    draw_edit_view();
    draw_zoom_map();
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] != ITEM_FREE)
            draw_info_box(10, 10, 7, 2, i);
    for (int e = 0; e < MAX_ENEMIES; e++)
        if (Ei[e][EI_TYPE] != ENEMY_FREE)
            draw_info_box(10, 10, 7, 3, e);
    for (int l = 0; l < num_lifts && l < MAX_LIFTS; l++)
        draw_info_box(10, 10, 7, 4, l);
    draw_info_box(10, 10, 7, 1, blocks[0][0]);
}

