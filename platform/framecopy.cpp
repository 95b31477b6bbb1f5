// framecopy.cpp: screen-sized copies between 8-bit bitmaps, by rows or by cells, the same pixels as blit.
#include "vx.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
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

// Where each cell of one block row of a window comes from: a shape's rows,
// or the picture's rows from the block row's top, at the cell's column.
struct cell_source {
    unsigned char **lines;
    int offset;
};

// Twenty bytes: two sixteen-byte copies that overlap by twelve.
static inline void copy_cell_row(unsigned char *to, const unsigned char *from)
{
#if defined(__SSE2__)
    __m128i a = load16(from), b = load16(from + 4);
    store16(to, a);
    store16(to + 4, b);
#else
    memcpy(to, from, SHAPE_SIZE);
#endif
}

static void find_cell_sources(cell_source *src, BITMAP *pic, BITMAP *held[][LEVEL_CELLS], int cx0, int n,
                              int cy)
{
    for (int c = 0; c < n; c++) {
        BITMAP *b = held[cx0 + c][cy];
        src[c].lines = b ? b->line : pic->line + cy * CELL_SIZE;
        src[c].offset = b ? 0 : (cx0 + c) * CELL_SIZE;
    }
}

static inline const unsigned char *cell_line(const cell_source &src, int r)
{
    return src.lines[r] + src.offset;
}

// Cells `c` to `end` of a row above its block row's last, 32 bytes a cell
// with AVX2: a cell's next twelve bytes lie in its source (the next line
// follows in a memory bitmap), and the twelve written past it are the next
// cell's, written after it. Returns the first cell not copied.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2")))
static int copy_cells_wide(unsigned char *to, const cell_source *src, int c, int end, int r)
{
    for (; c < end; c++, to += CELL_SIZE)
        _mm256_storeu_si256((__m256i *)to, _mm256_loadu_si256((const __m256i *)cell_line(src[c], r)));
    return c;
}
#endif

// One row of the window, `r` lines into its block row: the first cell from
// `skip` bytes in, the last cut where the row ends.
static void copy_row_by_cells(unsigned char *to, const cell_source *src, int r, int skip, int w, int wide)
{
    int first = CELL_SIZE - skip;
    if (first >= w) {
        memcpy(to, cell_line(src[0], r) + skip, w);
        return;
    }
    memcpy(to, cell_line(src[0], r) + skip, first);
    int c = 1, at = first;
#if defined(__x86_64__) || defined(__i386__)
    if (wide && r < CELL_SIZE - 1 && w - at >= 32) {
        int whole = (w - at - 32) / CELL_SIZE + 1;     // those whose 32 bytes end within the row
        c = copy_cells_wide(to + at, src, c, c + whole, r);
        at += whole * CELL_SIZE;
    }
#endif
    for (; at + CELL_SIZE <= w; at += CELL_SIZE, c++)
        copy_cell_row(to + at, cell_line(src[c], r));
    if (at < w)
        memcpy(to + at, cell_line(src[c], r), w - at);
}

void copy_window_by_cells(BITMAP *pic, BITMAP *held[][LEVEL_CELLS], BITMAP *dst, int sx, int sy, int w,
                          int h)
{
    if (!held || !rows_copyable(pic, dst, sx, sy, 0, 0, w, h) || pic->w != LEVEL_PIXELS ||
        pic->h != LEVEL_PIXELS) {
        copy_frame_rect(pic, dst, sx, sy, 0, 0, w, h);
        return;
    }
    cell_source src[LEVEL_CELLS];
    int cx0 = sx / CELL_SIZE, skip = sx % CELL_SIZE;
    int cells = (sx + w - 1) / CELL_SIZE - cx0 + 1;
    int wide = wide_scans_on();
    for (int y = 0; y < h; y++) {
        int r = (sy + y) % CELL_SIZE;
        if (y == 0 || r == 0)
            find_cell_sources(src, pic, held, cx0, cells, (sy + y) / CELL_SIZE);
        copy_row_by_cells(dst->line[y], src, r, skip, w, wide);
    }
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
