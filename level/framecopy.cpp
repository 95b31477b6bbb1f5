// framecopy.cpp: screen-sized copies between 8-bit bitmaps, row by row, the same pixels as blit.
#include "level/platform.h"

#include <cstdint>
#include <cstring>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Every frame of play copies two pictures of the screen's size: the level's
// window into the frame, and the frame onto the screen. The library's blit
// goes through a bank switch and a memmove call for each row, and memmove
// is slow on the level picture's unaligned rows. Here rows go sixteen bytes
// at a time. The screen is not read again in a frame, so where the pictures
// outgrow the cache its copy can be written past it, which then keeps the
// level's window and the frame.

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

// The same, written past the cache: stores of sixteen bytes at sixteen-byte
// boundaries, the uneven ends plain.
static void stream_row(unsigned char *to, const unsigned char *from, int n)
{
#if defined(__SSE2__)
    int head = (int)((16 - ((uintptr_t)to & 15)) & 15);
    if (n < head + 64) {
        copy_row(to, from, n);
        return;
    }
    copy_row(to, from, head);
    int i = head;
    for (; i + 64 <= n; i += 64) {
        __m128i a = load16(from + i), b = load16(from + i + 16);
        __m128i c = load16(from + i + 32), d = load16(from + i + 48);
        _mm_stream_si128((__m128i *)(to + i), a);
        _mm_stream_si128((__m128i *)(to + i + 16), b);
        _mm_stream_si128((__m128i *)(to + i + 32), c);
        _mm_stream_si128((__m128i *)(to + i + 48), d);
    }
    for (; i + 16 <= n; i += 16)
        _mm_stream_si128((__m128i *)(to + i), load16(from + i));
    copy_row(to + i, from + i, n - i);
#else
    memcpy(to, from, n);
#endif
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

// Both 8-bit, the source a memory bitmap, two pictures apart (sub-bitmaps of
// one parent may share rows), the rectangle whole.
static int rows_copyable(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    return src && dst && is_plain_8bit(src) && bitmap_color_depth(dst) == 8 &&
           !is_same_bitmap(src, dst) && rectangle_unclipped(src, dst, sx, sy, dx, dy, w, h);
}

// A target that is not a memory bitmap (the screen under X) gets each row
// through its bank switch, as the library's own blit writes it, so the
// window system learns of every row written.
void copy_frame_rect(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    if (!rows_copyable(src, dst, sx, sy, dx, dy, w, h) ||
        (!is_memory_bitmap(dst) && (!is_linear_bitmap(dst) || is_planar_bitmap(dst)))) {
        if (src && dst)
            blit(src, dst, sx, sy, dx, dy, w, h);
        return;
    }
    if (is_memory_bitmap(dst)) {
        for (int y = 0; y < h; y++)
            copy_row(dst->line[dy + y] + dx, src->line[sy + y] + sx, w);
        return;
    }
    for (int y = 0; y < h; y++) {
        unsigned char *row = (unsigned char *)bmp_write_line(dst, dy + y);
        copy_row(row + dx, src->line[sy + y] + sx, w);
        bmp_unwrite_line(dst);
    }
}

// Only into a memory bitmap: the window system reads a screen's rows back
// as soon as they are written, so those go through the cache as above.
void stream_frame_rect(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    if (!rows_copyable(src, dst, sx, sy, dx, dy, w, h) || !is_memory_bitmap(dst)) {
        copy_frame_rect(src, dst, sx, sy, dx, dy, w, h);
        return;
    }
    for (int y = 0; y < h; y++)
        stream_row(dst->line[dy + y] + dx, src->line[sy + y] + sx, w);
#if defined(__SSE2__)
    _mm_sfence();                       // the streamed rows reach memory before anything after
#endif
}

long long second_level_cache_bytes()
{
    static long long bytes = -1;
    if (bytes < 0) {
        long n = sysconf(_SC_LEVEL2_CACHE_SIZE);
        bytes = n > 0 ? n : 0;
    }
    return bytes;
}
