// masked.cpp: masked sprites on 8-bit memory bitmaps, many pixels at a time.
#include "platform/platform.h"

#include <cstdint>
#include <cstring>

// The library draws a masked sprite one pixel and one branch at a time; a
// frame of a full level draws hundreds of them. Here a row goes sixteen or
// eight bytes at a time: a byte that is 0 (the mask colour) keeps what lies
// under it.

static const uint64_t LOW7 = 0x7f7f7f7f7f7f7f7fULL, HIGH = 0x8080808080808080ULL;

// 0xff in every byte of s that is not 0, 0 elsewhere.
static inline uint64_t nonzero_bytes(uint64_t s)
{
    uint64_t top = (((s & LOW7) + LOW7) | s) & HIGH;
    return (top >> 7) * 0xff;
}

static inline uint64_t merged_eight(const unsigned char *to, uint64_t s)
{
    uint64_t d, mask = nonzero_bytes(s);
    memcpy(&d, to, 8);
    return (d & ~mask) | (s & mask);
}

static inline void store_eight(unsigned char *to, uint64_t v)
{
    memcpy(to, &v, 8);
}

#if defined(__SSE2__)
#include <emmintrin.h>

// Sixteen bytes at a time where the processor has them (every x86-64 does).
static inline __m128i load16(const unsigned char *p)
{
    return _mm_loadu_si128((const __m128i *)p);
}

static inline __m128i merged_sixteen(const unsigned char *to, __m128i s)
{
    __m128i keep = _mm_cmpeq_epi8(s, _mm_setzero_si128());      // where s is the mask colour
    return _mm_or_si128(_mm_and_si128(keep, load16(to)), _mm_andnot_si128(keep, s));
}

static inline void store16(unsigned char *to, __m128i v)
{
    _mm_storeu_si128((__m128i *)to, v);
}

// The sixteen bytes in the opposite order.
static inline __m128i reversed16(__m128i x)
{
    x = _mm_shuffle_epi32(x, _MM_SHUFFLE(0, 1, 2, 3));
    x = _mm_shufflelo_epi16(x, _MM_SHUFFLE(2, 3, 0, 1));
    x = _mm_shufflehi_epi16(x, _MM_SHUFFLE(2, 3, 0, 1));
    return _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
}
#endif

// A row of eight or more takes its last eight (or sixteen) again past the
// last whole group: merged from the bytes as they were before the row, its
// overlap gets what the groups gave it. It is merged first and stored last,
// so no load waits on a store still in flight over part of it.
static inline void masked_row_portable(unsigned char *to, const unsigned char *from, int n)
{
#if defined(__SSE2__)
    if (n >= 16) {
        __m128i last = merged_sixteen(to + n - 16, load16(from + n - 16));
        for (int i = 0; i + 16 <= n; i += 16)
            store16(to + i, merged_sixteen(to + i, load16(from + i)));
        store16(to + n - 16, last);
        return;
    }
#endif
    uint64_t s;
    if (n >= 8) {
        memcpy(&s, from + n - 8, 8);
        uint64_t last = merged_eight(to + n - 8, s);
        for (int i = 0; i + 8 <= n; i += 8) {
            memcpy(&s, from + i, 8);
            store_eight(to + i, merged_eight(to + i, s));
        }
        store_eight(to + n - 8, last);
        return;
    }
    for (int i = 0; i < n; i++)
        if (from[i])
            to[i] = from[i];
}

// to[i] = last[-i]: a row drawn mirrored.
static inline void masked_row_mirrored_portable(unsigned char *to, const unsigned char *last, int n)
{
#if defined(__SSE2__)
    if (n >= 16) {
        __m128i end = merged_sixteen(to + n - 16, reversed16(load16(last - (n - 1))));
        for (int i = 0; i + 16 <= n; i += 16)
            store16(to + i, merged_sixteen(to + i, reversed16(load16(last - i - 15))));
        store16(to + n - 16, end);
        return;
    }
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (n >= 8) {
        uint64_t s;
        memcpy(&s, last - (n - 1), 8);
        uint64_t end = merged_eight(to + n - 8, __builtin_bswap64(s));
        for (int i = 0; i + 8 <= n; i += 8) {
            memcpy(&s, last - i - 7, 8);
            store_eight(to + i, merged_eight(to + i, __builtin_bswap64(s)));
        }
        store_eight(to + n - 8, end);
        return;
    }
#endif
    for (int i = 0; i < n; i++)
        if (last[-i])
            to[i] = last[-i];
}

int masked_stores_wanted = 1;

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VX_MASKED_STORES 1

// Where the processor has byte-masked stores (AVX-512), a row needs no look
// at what lies under it: the store writes only the sprite's bytes that are
// not 0. Its bytes past the row are masked off, on loading and on storing.
__attribute__((target("avx2,avx512bw,avx512vl")))
static void masked_row_by_stores(unsigned char *to, const unsigned char *from, int n)
{
    int i = 0;
    for (; i + 32 <= n; i += 32) {     // whole steps load plainly, a quarter faster
        __m256i s = _mm256_loadu_si256((const __m256i *)(from + i));
        _mm256_mask_storeu_epi8(to + i, _mm256_test_epi8_mask(s, s), s);
    }
    if (i < n) {
        __m256i s = _mm256_maskz_loadu_epi8((1u << (n - i)) - 1, from + i);
        _mm256_mask_storeu_epi8(to + i, _mm256_test_epi8_mask(s, s), s);
    }
}

// to[i] = last[-i]: each 32 are loaded from below last and turned about.
__attribute__((target("avx2,avx512bw,avx512vl")))
static void masked_row_mirrored_by_stores(unsigned char *to, const unsigned char *last, int n)
{
    const __m256i turn = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0,
                                          15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    for (int i = 0; i < n; i += 32) {
        int left = n - i;
        __mmask32 row = left >= 32 ? 0xffffffffu : ~((1u << (32 - left)) - 1);   // the top left bytes
        // The bytes masked off may lie before the row: the address is formed as a number.
        const void *low = (const void *)((uintptr_t)last - i - 31);
        __m256i s = _mm256_maskz_loadu_epi8(row, low);
        s = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(s, turn), _MM_SHUFFLE(1, 0, 3, 2));
        _mm256_mask_storeu_epi8(to + i, _mm256_test_epi8_mask(s, s), s);
    }
}

// A sprite no wider than 32 on the frame: its row mask is the same for
// every row, and each row is one masked load and one masked store.
__attribute__((target("avx2,avx512bw,avx512vl")))
static void narrow_sprite_by_stores(BITMAP *bmp, BITMAP *sprite, long long x1, long long y1, long long y2,
                                    long long y, int sx, int n, int upside_down)
{
    __mmask32 row = n >= 32 ? 0xffffffffu : (1u << n) - 1;
    for (long long ty = y1; ty < y2; ty++) {
        int sy = (int)(ty - y);
        const unsigned char *from = sprite->line[upside_down ? sprite->h - 1 - sy : sy] + sx;
        __m256i s = _mm256_maskz_loadu_epi8(row, from);
        _mm256_mask_storeu_epi8(bmp->line[ty] + x1, _mm256_test_epi8_mask(s, s), s);
    }
}

static int has_masked_stores()
{
    static const int has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512bw") &&
                           __builtin_cpu_supports("avx512vl");
    return has && masked_stores_wanted;
}
#endif

typedef void (*row_drawer)(unsigned char *to, const unsigned char *from, int n);

// Chosen once for a whole sprite or line.
static row_drawer masked_row_drawer(int mirrored)
{
#if defined(VX_MASKED_STORES)
    if (has_masked_stores())
        return mirrored ? masked_row_mirrored_by_stores : masked_row_by_stores;
#endif
    return mirrored ? masked_row_mirrored_portable : masked_row_portable;
}

void copy_masked_line(unsigned char *to, const unsigned char *from, int n)
{
    masked_row_drawer(0)(to, from, n);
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
    if (!bmp || !sprite || !is_plain_8bit(bmp) || !is_plain_8bit(sprite))
        return 0;
    sprite_area a;
    if (!cut_sprite_area(bmp, sprite, x, y, &a))
        return 1;
    long long x1 = a.x1, y1 = a.y1, y2 = a.y2;
    int n = (int)(a.x2 - x1), sx = (int)(x1 - x);
    int mirrored = flip == DRAW_H_FLIP || flip == DRAW_VH_FLIP;
    int upside_down = flip == DRAW_V_FLIP || flip == DRAW_VH_FLIP;
#if defined(VX_MASKED_STORES)
    if (!mirrored && n <= 32 && has_masked_stores()) {     // items, enemies and shots: most sprites
        narrow_sprite_by_stores(bmp, sprite, x1, y1, y2, y, sx, n, upside_down);
        return 1;
    }
#endif
    row_drawer draw_row = masked_row_drawer(mirrored);
    int from_x = mirrored ? sprite->w - 1 - sx : sx;      // a mirrored row is read from its last pixel
    for (long long ty = y1; ty < y2; ty++) {
        int sy = (int)(ty - y);
        const unsigned char *row = sprite->line[upside_down ? sprite->h - 1 - sy : sy];
        draw_row(bmp->line[ty] + x1, row + from_x, n);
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
    row_drawer draw_row = masked_row_drawer(0);
    int sx = (int)(a.x1 - x), n = (int)(a.x2 - a.x1);
    for (long long ty = a.y1; ty < a.y2; ty++)
        draw_row(bmp->line[ty] + a.x1, turned[ty - y] + sx, n);
    return 1;
}
