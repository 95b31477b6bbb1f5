// clipdraw.cpp: drawing at positions that come from files, tested against the target in 64-bit arithmetic first.
#include "platform/platform.h"

#include <allegro/internal/aintern.h>     // the drawing mode
#include <cmath>
#include <cstring>
#include <utility>

// The library's clipping arithmetic wraps for positions near the int limits,
// and its lines walk every point, seen or not. So every shape is first tested
// against the target's clip rectangle here, wide, and lines and rectangles
// are cut to it; what reaches the library then lies within a shape's size of
// the target.

struct draw_area {
    long long l, t, r, b;       // r and b exclusive
};

static draw_area area_of(BITMAP *bmp)
{
    if (bmp->clip)
        return { bmp->cl, bmp->ct, bmp->cr, bmp->cb };
    return { 0, 0, bmp->w, bmp->h };
}

int box_meets_bitmap(BITMAP *bmp, long long x1, long long y1, long long x2, long long y2)
{
    if (!bmp)
        return 0;
    draw_area a = area_of(bmp);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return x2 >= a.l && x1 < a.r && y2 >= a.t && y1 < a.b;
}

static void draw_flipped(BITMAP *bmp, BITMAP *sprite, int x, int y, int flip)
{
    if (draw_masked_sprite(bmp, sprite, x, y, flip))
        return;
    switch (flip) {
    case DRAW_H_FLIP: draw_sprite_h_flip(bmp, sprite, x, y); break;
    case DRAW_V_FLIP: draw_sprite_v_flip(bmp, sprite, x, y); break;
    case DRAW_VH_FLIP: draw_sprite_vh_flip(bmp, sprite, x, y); break;
    default: draw_sprite(bmp, sprite, x, y); break;
    }
}

void draw_sprite_at(BITMAP *bmp, BITMAP *sprite, long long x, long long y, int flip)
{
    if (sprite && box_meets_bitmap(bmp, x, y, x + sprite->w - 1, y + sprite->h - 1))
        draw_flipped(bmp, sprite, (int)x, (int)y, flip);
}

// A turned sprite stays within its diagonal around its centre.
void draw_rotated_at(BITMAP *bmp, BITMAP *sprite, long long x, long long y, int angle)
{
    if (!sprite)
        return;
    long long reach = sprite->w + sprite->h;
    if (box_meets_bitmap(bmp, x - reach, y - reach, x + reach, y + reach))
        draw_rotated(bmp, sprite, (int)x, (int)y, angle);
}

// Cuts the segment to the area's pixel centres (Liang-Barsky); 0 when none of it shows.
static int clip_segment(const draw_area &a, double *x1, double *y1, double *x2, double *y2)
{
    double t0 = 0.0, t1 = 1.0;
    double dx = *x2 - *x1, dy = *y2 - *y1;
    double p[4] = { -dx, dx, -dy, dy };
    double q[4] = { *x1 - (double)a.l, (double)(a.r - 1) - *x1,
                    *y1 - (double)a.t, (double)(a.b - 1) - *y1 };
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return 0;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1)
                return 0;
            if (t > t0)
                t0 = t;
        } else {
            if (t < t0)
                return 0;
            if (t < t1)
                t1 = t;
        }
    }
    double ox = *x1, oy = *y1;
    *x1 = ox + t0 * dx;
    *y1 = oy + t0 * dy;
    *x2 = ox + t1 * dx;
    *y2 = oy + t1 * dy;
    return 1;
}

// A line that stays near the target goes to the library as it is, so it keeps
// the library's pixels (a level's lift routes may end just past its edge);
// only a longer one is cut first, which the library would walk point by point.
enum { LINE_NEAR = 1 << 13 };

void draw_line_at(BITMAP *bmp, long long x1, long long y1, long long x2, long long y2, int col)
{
    if (!box_meets_bitmap(bmp, x1, y1, x2, y2))
        return;
    draw_area a = area_of(bmp);
    auto near = [&a](long long x, long long y) {
        return x >= a.l - LINE_NEAR && x < a.r + LINE_NEAR && y >= a.t - LINE_NEAR && y < a.b + LINE_NEAR;
    };
    if (near(x1, y1) && near(x2, y2)) {
        line(bmp, (int)x1, (int)y1, (int)x2, (int)y2, col);
        return;
    }
    double fx1 = (double)x1, fy1 = (double)y1, fx2 = (double)x2, fy2 = (double)y2;
    if (!clip_segment(a, &fx1, &fy1, &fx2, &fy2))
        return;
    line(bmp, (int)lround(fx1), (int)lround(fy1), (int)lround(fx2), (int)lround(fy2), col);
}

// An edge beyond the area moves to just outside it, where it draws nothing.
static long long edge_within(long long v, long long lo, long long hi)
{
    return v < lo - 1 ? lo - 1 : v > hi ? hi : v;
}

static int cut_box(BITMAP *bmp, long long *x1, long long *y1, long long *x2, long long *y2)
{
    if (!box_meets_bitmap(bmp, *x1, *y1, *x2, *y2))
        return 0;
    draw_area a = area_of(bmp);
    *x1 = edge_within(*x1, a.l, a.r);
    *x2 = edge_within(*x2, a.l, a.r);
    *y1 = edge_within(*y1, a.t, a.b);
    *y2 = edge_within(*y2, a.t, a.b);
    return 1;
}

// A frame's many boxes (the lifts' rings) are written straight into a
// clipped 8-bit memory bitmap in solid drawing, without the library's calls
// for each side; anything else is the library's.
static int boxes_written_here(BITMAP *bmp)
{
    return bmp->clip && is_plain_8bit(bmp) && _drawing_mode == DRAW_MODE_SOLID;
}

// rectfill's pixels for a cut box: its corners put in order, the area cut
// to the clip rectangle.
static void fill_cut_box(BITMAP *bmp, long long x1, long long y1, long long x2, long long y2, int col)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    draw_area a = area_of(bmp);
    long long l = x1 > a.l ? x1 : a.l, r = x2 + 1 < a.r ? x2 + 1 : a.r;
    long long t = y1 > a.t ? y1 : a.t, b = y2 + 1 < a.b ? y2 + 1 : a.b;
    if (l >= r)
        return;
    if (r - l == 1) {                   // a box's side: a call for each pixel would cost more
        for (long long y = t; y < b; y++)
            bmp->line[y][l] = (unsigned char)col;
        return;
    }
    for (long long y = t; y < b; y++)
        memset(bmp->line[y] + l, col, (size_t)(r - l));
}

void draw_rect_at(BITMAP *bmp, long long x1, long long y1, long long x2, long long y2, int col)
{
    if (!cut_box(bmp, &x1, &y1, &x2, &y2))
        return;
    if (!boxes_written_here(bmp)) {
        rect(bmp, (int)x1, (int)y1, (int)x2, (int)y2, col);
        return;
    }
    fill_cut_box(bmp, x1, y1, x2, y1, col);
    fill_cut_box(bmp, x1, y2, x2, y2, col);
    fill_cut_box(bmp, x1, y1, x1, y2, col);
    fill_cut_box(bmp, x2, y1, x2, y2, col);
}

void fill_rect_at(BITMAP *bmp, long long x1, long long y1, long long x2, long long y2, int col)
{
    if (!cut_box(bmp, &x1, &y1, &x2, &y2))
        return;
    if (boxes_written_here(bmp))
        fill_cut_box(bmp, x1, y1, x2, y2, col);
    else
        rectfill(bmp, (int)x1, (int)y1, (int)x2, (int)y2, col);
}

void fill_circle_at(BITMAP *bmp, long long x, long long y, int r, int col)
{
    if (r >= 0 && box_meets_bitmap(bmp, x - r, y - r, x + r, y + r))
        circlefill(bmp, (int)x, (int)y, r, col);
}

// The built-in font is 8 pixels a character and 8 high.
void draw_text_centre_at(BITMAP *bmp, const char *s, long long x, long long y, int col)
{
    long long half = (long long)text_length(font, s) / 2 + 1;
    if (box_meets_bitmap(bmp, x - half, y, x + half, y + text_height(font)))
        draw_text_centre(bmp, s, (int)x, (int)y, col);
}
