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

enum { STATUS_PICTURE_W = 320, STATUS_PICTURE_H = 20 };

static BITMAP *status_picture;          // the line at (0, 0), colour 0 around it
static status_values status_shown;      // the values in the picture
static int status_picture_whole;        // the picture holds all of the line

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

static int text_right(const char *s, int x)
{
    return x + text_length(font, s);
}

// Whether the line's texts lie within the picture.
static int status_fits_picture(const status_texts &t)
{
    int right = 120;
    const struct { const char *s; int x; } texts[] = {
        { t.level, 2 }, { t.lives, 2 }, { "Health", 71 }, { t.time, 124 }, { t.shot, 124 },
    };
    for (const auto &tx : texts)
        if (text_right(tx.s, tx.x) > right)
            right = text_right(tx.s, tx.x);
    return right <= STATUS_PICTURE_W && text_height(font) + 11 <= STATUS_PICTURE_H;
}

static void update_status_picture(const status_values &v)
{
    if (status_picture && memcmp(&v, &status_shown, sizeof v) == 0)
        return;
    status_shown = v;
    status_texts t = format_status(v);
    status_picture_whole = status_fits_picture(t);
    if (status_picture_whole) {
        clear_bitmap(status_picture);
        draw_status_texts(status_picture, v, t, 0, 0);
    }
}

// The picture, drawn masked, shows what the glyphs showed only while the
// text is transparent and its colour is not the mask colour.
static int status_picture_serves(const status_values &v)
{
    if (text_background >= 0 || v.col <= 0 || v.col > 255 || !font || !frame_buffer ||
        bitmap_color_depth(frame_buffer) != 8)
        return 0;
    if (!status_picture)
        status_picture = create_bitmap_ex(8, STATUS_PICTURE_W, STATUS_PICTURE_H);
    return status_picture != NULL;
}

void draw_status_line()
{
    status_values v = current_status();
    if (status_picture_serves(v)) {
        update_status_picture(v);
        if (status_picture_whole) {
            draw_sprite_at(frame_buffer, status_picture, status_x, status_y, DRAW_PLAIN);
            return;
        }
    }
    draw_status_texts(frame_buffer, v, format_status(v), status_x, status_y);
}
