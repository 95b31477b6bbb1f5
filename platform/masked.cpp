// masked.cpp: masked sprites on 8-bit memory bitmaps, a plain loop a row.
#include "platform/platform.h"

// The library draws a masked sprite one pixel and one branch at a time; a
// frame of a full level draws hundreds of them. Here each pixel of a row is
// chosen without a branch, which the compiler turns into wide steps: a byte
// that is 0 (the mask colour) keeps what lies under it.

void copy_masked_line(unsigned char *__restrict to, const unsigned char *__restrict from, int n)
{
    for (int i = 0; i < n; i++)
        to[i] = from[i] ? from[i] : to[i];
}

// to[i] = last[-i]: a row drawn mirrored.
static void copy_masked_line_mirrored(unsigned char *__restrict to, const unsigned char *__restrict last,
                                      int n)
{
    for (int i = 0; i < n; i++)
        to[i] = last[-i] ? last[-i] : to[i];
}

struct sprite_area {
    long long x1, y1, x2, y2;       // x2 and y2 exclusive
};

// What shows of a sprite at (x, y): cut to the clip rectangle, or to the
// bitmap when clipping is off. 0 when nothing shows.
static int cut_sprite_area(BITMAP *bmp, BITMAP *sprite, long long x, long long y, sprite_area *a)
{
    long long cl = bmp->clip ? bmp->cl : 0, ct = bmp->clip ? bmp->ct : 0;
    long long cr = bmp->clip ? bmp->cr : bmp->w, cb = bmp->clip ? bmp->cb : bmp->h;
    a->x1 = x > cl ? x : cl, a->y1 = y > ct ? y : ct;
    a->x2 = x + sprite->w < cr ? x + sprite->w : cr;
    a->y2 = y + sprite->h < cb ? y + sprite->h : cb;
    return a->x1 < a->x2 && a->y1 < a->y2;
}

// Draws as draw_sprite and its flipped forms draw, clipped to bmp's clip
// rectangle (to the bitmap when clipping is off, where the library would
// write past it). Returns 0, drawing nothing, when either bitmap is not an
// 8-bit memory bitmap: the screen's drawing must go through the library.
int draw_masked_sprite(BITMAP *bmp, BITMAP *sprite, long long x, long long y, int flip)
{
    if (!bmp || !sprite || !is_plain_8bit(bmp) || !is_plain_8bit(sprite) || is_same_bitmap(bmp, sprite))
        return 0;
    sprite_area a;
    if (!cut_sprite_area(bmp, sprite, x, y, &a))
        return 1;
    int n = (int)(a.x2 - a.x1), sx = (int)(a.x1 - x);
    int mirrored = flip == DRAW_H_FLIP || flip == DRAW_VH_FLIP;
    int upside_down = flip == DRAW_V_FLIP || flip == DRAW_VH_FLIP;
    for (long long ty = a.y1; ty < a.y2; ty++) {
        int sy = (int)(ty - y);
        const unsigned char *row = sprite->line[upside_down ? sprite->h - 1 - sy : sy];
        unsigned char *to = bmp->line[ty] + a.x1;
        if (mirrored)       // a mirrored row is read from its last pixel
            copy_masked_line_mirrored(to, row + sprite->w - 1 - sx, n);
        else
            copy_masked_line(to, row + sx, n);
    }
    return 1;
}

// A square sprite of even side, at most 64, turned by a quarter (1), a half
// (2) or three quarters (3) at full size: the library's turn moves each
// pixel whole, to these places. The turned rows are gathered first and then
// drawn as a plain sprite's are. 0, drawing nothing, for other sprites and
// bitmaps.
enum { TURNED_SIDE_MAX = 64 };

int draw_quarter_turned_sprite(BITMAP *bmp, BITMAP *sprite, long long x, long long y, int quarters)
{
    if (!bmp || !sprite || !is_plain_8bit(bmp) || !is_plain_8bit(sprite) || sprite->w != sprite->h ||
        sprite->w % 2 != 0 || sprite->w > TURNED_SIDE_MAX || quarters < 1 || quarters > 3)
        return 0;
    if (quarters == 2)
        return draw_masked_sprite(bmp, sprite, x, y, DRAW_VH_FLIP);
    sprite_area a;
    if (!cut_sprite_area(bmp, sprite, x, y, &a))
        return 1;
    int side = sprite->w, last = side - 1;
    unsigned char turned[TURNED_SIDE_MAX][TURNED_SIDE_MAX];
    for (int r = 0; r < side; r++) {           // each row read along, its pixels put in a column
        const unsigned char *row = sprite->line[r];
        if (quarters == 1)
            for (int c = 0; c < side; c++)
                turned[c][last - r] = row[c];
        else
            for (int c = 0; c < side; c++)
                turned[last - c][r] = row[c];
    }
    int sx = (int)(a.x1 - x), n = (int)(a.x2 - a.x1);
    for (long long ty = a.y1; ty < a.y2; ty++)
        copy_masked_line(bmp->line[ty] + a.x1, turned[ty - y] + sx, n);
    return 1;
}
