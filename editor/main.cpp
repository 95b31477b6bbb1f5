// main.cpp: vxedit's entry point: start the library, load the shapes, shut down.
#include "vx.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (!platform_init()) {
        printf("vxedit: can't start the library\n");
        return 255;
    }
    install_keyboard();
    platform_fix_locale();
    install_timer();
    install_mouse();
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) {
        allegro_exit();
        printf("vxedit: can't set a 640 x 480 graphics mode\n");
        return 255;
    }
    set_window_title("Vorbix level editor");
    if (!create_shape_bitmaps() || !load_sprit_file()) {
        destroy_shape_bitmaps();
        allegro_exit();
        printf("vxedit: can't load the shape file %s\n", sprit_filename);
        return 255;
    }
    destroy_shape_bitmaps();
    allegro_exit();
    return 0;
}
END_OF_MAIN()
