// framecopy.cpp: screen-sized copies between 8-bit bitmaps, row by row, the same pixels as blit.
#include "level/platform.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Every frame of play copies two pictures of the screen's size: the level's
// window into the frame, and the frame onto the screen. The library's blit
// goes through a bank switch and a memmove call for each row, and memmove
// is slow on the level picture's unaligned rows. Here rows go sixteen bytes
// at a time. (Writing the screen's copy past the cache helps only a screen
// in memory, which no program has; the X driver reads each row straight
// back, so it is not done.)

#if defined(__SSE2__)
static inline __m128i load16(const unsigned char *p)
{
    return _mm_loadu_si128((const __m128i *)p);
}

static inline void store16(unsigned char *p, __m128i v)
{
    _mm_storeu_si128((__m128i *)p, v);
}
#endif

// The two rows never overlap.
static void copy_row(unsigned char *to, const unsigned char *from, int n)
{
#if defined(__SSE2__)
    if (n >= 16) {
        int i = 0;
        for (; i + 64 <= n; i += 64) {
            __m128i a = load16(from + i), b = load16(from + i + 16);
            __m128i c = load16(from + i + 32), d = load16(from + i + 48);
            store16(to + i, a);
            store16(to + i + 16, b);
            store16(to + i + 32, c);
            store16(to + i + 48, d);
        }
        for (; i + 16 <= n; i += 16)
            store16(to + i, load16(from + i));
        if (i < n)                      // the last sixteen again, over the end
            store16(to + n - 16, load16(from + n - 16));
        return;
    }
#endif
    memcpy(to, from, n);
}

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

// Both 8-bit memory bitmaps, two pictures apart (sub-bitmaps of
// one parent may share rows), the rectangle whole.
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
        copy_row(dst->line[dy + y] + dx, src->line[sy + y] + sx, w);
}
