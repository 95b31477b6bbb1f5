// status.cpp: the status line over play: level, lives, health, time and shots.
#include "game/game.h"

#include <cstdio>
#include <cstring>

int status_y = 0, status_color = 240;

// What the line shows. A frame draws the line kept as a picture while these
// stay; drawing its glyphs one by one every frame cost more than the rest of
// a quiet frame's drawing.
struct status_values {
    int level, lives, fill, seconds, ammo, col;
};

// The widest line: "Time:" or "Shot:" and eleven characters of an int from
// x 124, in the library's 8 x 8 font (the programs never change it): 252.
enum { STATUS_PICTURE_W = 256, STATUS_PICTURE_H = 20 };

static BITMAP *status_picture;          // the line at (0, 0), colour 0 around it
static status_values status_shown;      // the values in the picture

// The bar is 51 pixels (x + 69 .. x + 119) and 100 health fills it. Health
// under 2 gives no filled pixel at all, so 0 shows only the background.
static int health_fill()
{
    int fill = trunc_to_int(health / 2.0f);
    return fill > 50 ? 50 : fill;
}

static status_values current_status()
{
    status_values v = { current_level, lives, health_fill(), level_time / 50, ammo, status_color };
    return v;
}

struct status_texts {
    char level[40], lives[40], time[40], shot[40];
};

static status_texts format_status(const status_values &v)
{
    status_texts t;
    snprintf(t.level, sizeof t.level, "Level:%-3d", v.level);
    snprintf(t.lives, sizeof t.lives, "Lives:%-1d", v.lives);
    snprintf(t.time, sizeof t.time, "Time:%-3d", v.seconds);
    snprintf(t.shot, sizeof t.shot, "Shot:%-3d", v.ammo);
    return t;
}

static void draw_status_texts(BITMAP *b, const status_values &v, const status_texts &t, int x, int y)
{
    draw_text(b, t.level, x + 2, y + 2, v.col);
    draw_text(b, t.lives, x + 2, y + 11, v.col);
    draw_text(b, "Health", x + 71, y + 2, v.col);
    rectfill(b, x + 69, y + 10, x + 119, y + 17, 10);
    if (v.fill > 0)
        rectfill(b, x + 69, y + 10, x + 69 + v.fill, y + 17, 11);
    draw_text(b, t.time, x + 124, y + 2, v.col);
    draw_text(b, t.shot, x + 124, y + 11, v.col);
}

// Drawn again only when a value changed.
static void update_status_picture(const status_values &v, int fresh)
{
    if (!fresh && memcmp(&v, &status_shown, sizeof v) == 0)
        return;
    status_shown = v;
    clear_bitmap(status_picture);
    draw_status_texts(status_picture, v, format_status(v), 0, 0);
}

static int status_picture_serves(const status_values &v)
{
    return text_picture_serves(v.col) && font && frame_buffer && bitmap_color_depth(frame_buffer) == 8;
}

void draw_status_line()
{
    status_values v = current_status();
    if (status_picture_serves(v)) {
        int fresh = !status_picture;
        if (fresh)
            status_picture = create_bitmap_ex(8, STATUS_PICTURE_W, STATUS_PICTURE_H);
        if (status_picture) {
            update_status_picture(v, fresh);
            draw_sprite_at(frame_buffer, status_picture, status_x, status_y, DRAW_PLAIN);
            return;
        }
    }
    draw_status_texts(frame_buffer, v, format_status(v), status_x, status_y);
}
