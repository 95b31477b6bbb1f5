// bench_edit.cpp: the editor's ratio: redraw_level against copying a picture of the same size.
#include "bench/ratio.h"
#include "editor/editor.h"

#include <cstdio>
#include <unistd.h>

static BITMAP *picture_from, *picture_to;

static void copy_picture()
{
    blit(picture_from, picture_to, 0, 0, 0, 0, LEVEL_PIXELS, LEVEL_PIXELS);
}

static void redraw()
{
    redraw_level();
}

static int load_file(const char *name)
{
    snprintf(level_filename, sizeof level_filename, "%s", name);
    return load_level(1999, 0);
}

int main(int argc, char **argv)
{
    read_bench_options(argc, argv);
    if (!platform_init_headless() || chdir(VX_DATA_DIR) != 0)
        return 1;
    messages_silenced = 1;
    screen = create_bitmap_ex(8, 640, 480);
    if (!create_shape_bitmaps() || !load_sprit_file() || !create_render_bitmaps())
        return 1;
    set_zoom_scale_for_screen();
    picture_from = create_bitmap_ex(8, LEVEL_PIXELS, LEVEL_PIXELS);
    picture_to = create_bitmap_ex(8, LEVEL_PIXELS, LEVEL_PIXELS);
    clear_to_color(picture_from, 7);

    if (load_file(VX_BENCH_LEVEL))
        measure("redraw_level, level with full tables", "copying the picture", redraw,
                copy_picture, 0);       // the aim is the shipped level's; this one shows the tables' cost
    if (load_level(5, 0))
        measure("redraw_level, shipped level 5", "copying the picture", redraw, copy_picture, 3);
    return 0;
}
