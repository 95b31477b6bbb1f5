// help.cpp: the game's side of the help viewer: its screen switch.
#include "game/game.h"

#include <cstdio>
#include <cstdlib>

// The mode the game had before the help screens took 640 x 480; 0 x 0 when
// they kept it.
static int kept_w, kept_h;

// Sets w x h. When the library refuses it has closed the old mode already,
// so that one is set again; the bitmaps are rebuilt after either.
static void set_help_mode(int w, int h)
{
    int old_w = screen_width(), old_h = screen_height();
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) != 0 &&
        set_gfx_mode(GFX_AUTODETECT_WINDOWED, old_w, old_h, 0, 0) != 0) {
        char error[ALLEGRO_ERROR_SIZE];
        snprintf(error, sizeof error, "%s", allegro_error);
        shut_library_down();
        fprintf(stderr, "vxgame: can't set a graphics mode: %s\n", error);
        exit(1);
    }
    rebuild_bitmaps();
}

// The help page is 640 pixels wide and needs 480 lines.
void help_screen_enter()
{
    kept_w = kept_h = 0;
    if (screen_height() > 479)
        return;
    kept_w = screen_width();
    kept_h = screen_height();
    set_help_mode(640, 480);
}

void help_screen_leave()
{
    if (kept_h == 0)
        return;
    if (screen_width() != kept_w || screen_height() != kept_h)
        set_help_mode(kept_w, kept_h);
    kept_w = kept_h = 0;
}
