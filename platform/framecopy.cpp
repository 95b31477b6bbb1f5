// framecopy.cpp: screen-sized copies between 8-bit bitmaps, a row at a time, the same pixels as blit.
#include "platform/platform.h"

#include <cstring>

// Every frame of play copies two pictures of the screen's size: the level's
// window into the frame, and the frame onto the screen. Between two memory
// bitmaps each row is one memcpy, without the library's bank switch and
// memmove call a row.

// Nothing of the rectangle is clipped: it lies wholly in the source, in the
// target and in the target's clip rectangle, so blit would copy every row whole.
static int rectangle_unclipped(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    long long sx2 = (long long)sx + w, sy2 = (long long)sy + h;
    long long dx2 = (long long)dx + w, dy2 = (long long)dy + h;
    return w > 0 && h > 0 && sx >= 0 && sy >= 0 && sx2 <= src->w && sy2 <= src->h &&
           dx >= 0 && dy >= 0 && dx2 <= dst->w && dy2 <= dst->h &&
           dx >= dst->cl && dy >= dst->ct && dx2 <= dst->cr && dy2 <= dst->cb;
}

// Both 8-bit memory bitmaps, two pictures apart (sub-bitmaps of one parent
// may share rows), the rectangle whole.
static int rows_copyable(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    return src && dst && is_plain_8bit(src) && is_plain_8bit(dst) &&
           !is_same_bitmap(src, dst) && rectangle_unclipped(src, dst, sx, sy, dx, dy, w, h);
}

// A target that is not a memory bitmap (the screen under X) is the
// library's: its driver's blit tells the window system of the whole
// rectangle at once, where a row at a time would send it a request a row.
void copy_frame_rect(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    if (!rows_copyable(src, dst, sx, sy, dx, dy, w, h)) {
        if (src && dst)
            blit(src, dst, sx, sy, dx, dy, w, h);
        return;
    }
    for (int y = 0; y < h; y++)
        memcpy(dst->line[dy + y] + dx, src->line[sy + y] + sx, (size_t)w);
}
