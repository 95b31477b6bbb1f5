// line_scan.h: line feeds found 64 bytes at a time, and plain number lines read in place.
#ifndef VX_LINE_SCAN_H
#define VX_LINE_SCAN_H

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

enum {
    SCAN_BLOCK = 64,    // bytes whose line feeds one mask holds
    SCAN_PAD = 64,      // readable bytes the text needs before and after it
    SCAN_AHEAD = 1024   // how far ahead of a scan the text is asked into the nearest cache
};

// The file's bytes lie in the second-level cache after the system's copy,
// and a scan that only reads them waits on each line of them otherwise. A
// prefetch past the end of the text is harmless.
static inline void fetch_ahead(const char *p)
{
#if defined(__SSE2__)
    _mm_prefetch(p + SCAN_AHEAD, _MM_HINT_T0);
#else
    __builtin_prefetch(p + SCAN_AHEAD);
#endif
}

// Bit i is set when block[i] is a line feed; all SCAN_BLOCK bytes must be readable.
static inline uint64_t line_feeds_in_block(const char *block)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i *b = (const __m128i *)block;
    uint64_t f0 = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(b), lf));
    uint64_t f1 = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(b + 1), lf));
    uint64_t f2 = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(b + 2), lf));
    uint64_t f3 = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(b + 3), lf));
    return f0 | f1 << 16 | f2 << 32 | f3 << 48;
#else
    uint64_t feeds = 0;
    for (int i = 0; i < SCAN_BLOCK; i++)
        feeds |= (uint64_t)(block[i] == '\n') << i;
    return feeds;
#endif
}

// The 8 bytes before end as one word, the byte at end - 8 lowest.
static inline uint64_t word_before(const char *end)
{
    uint64_t w;
    memcpy(&w, end - 8, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    w = __builtin_bswap64(w);
#endif
    return w;
}

// The first n (1 to 8) bytes at s in one word, the rest zero; 8 bytes at s
// must be readable.
static inline uint64_t first_bytes(const char *s, long n)
{
    uint64_t w;
    memcpy(&w, s, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return w & (~0ULL << (64 - 8 * n));
#else
    return w & (~0ULL >> (64 - 8 * n));
#endif
}

// The value of eight digit characters, the first in the lowest byte.
static inline uint32_t eight_digits(uint64_t w)
{
    w = (w & 0x0F0F0F0F0F0F0F0FULL) * 2561 >> 8;
    w = (w & 0x00FF00FF00FF00FFULL) * 6553601 >> 16;
    return (uint32_t)((w & 0x0000FFFF0000FFFFULL) * 42949672960001ULL >> 32);
}

// The top bit of each byte of w that is not a digit character.
static inline uint64_t not_digits(uint64_t w)
{
    uint64_t x = w ^ 0x3030303030303030ULL;     // digits become 0..9
    return (((x & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL) | x) & 0x8080808080808080ULL;
}

// For n of 0 to 8: the mask that keeps the top n bytes of a word.
static const uint64_t top_bytes[9] = {
    0, 0xFF00000000000000ULL, 0xFFFF000000000000ULL, 0xFFFFFF0000000000ULL,
    0xFFFFFFFF00000000ULL, 0xFFFFFFFFFF000000ULL, 0xFFFFFFFFFFFF0000ULL,
    0xFFFFFFFFFFFFFF00ULL, 0xFFFFFFFFFFFFFFFFULL,
};

// A line from s to end of an optional '-' and one to eight digits: its value,
// as parse_int_span reads it, without a loop; 0 for any other line. The
// digits are taken as the top bytes of the word before end, the bytes below
// them made '0', so the line reads as eight digits. The 8 bytes before end
// must be readable.
static inline int plain_int_line(const char *s, const char *end, int *v)
{
    long len = end - s;
    if (len < 1 || len > 8)
        return 0;
    int negative = *s == '-';
    long digits = len - negative;
    uint64_t keep = top_bytes[digits];
    uint64_t w = (word_before(end) & keep) | (0x3030303030303030ULL & ~keep);
    if (digits < 1 || not_digits(w))
        return 0;
    int n = (int)eight_digits(w);
    *v = negative ? -n : n;
    return 1;
}

// How many bytes from s on, short of limit, each equal the byte period
// before it: how far a run of equal lines period bytes long goes. Reads
// nothing at or past limit.
static inline long repeating_bytes(const char *s, long period, const char *limit)
{
    const char *q = s;
#if defined(__SSE2__)
    while (limit - q >= 64) {
        fetch_ahead(q);
        __m128i same = _mm_and_si128(
            _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)q),
                                         _mm_loadu_si128((const __m128i *)(q - period))),
                          _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(q + 16)),
                                         _mm_loadu_si128((const __m128i *)(q + 16 - period)))),
            _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(q + 32)),
                                         _mm_loadu_si128((const __m128i *)(q + 32 - period))),
                          _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(q + 48)),
                                         _mm_loadu_si128((const __m128i *)(q + 48 - period)))));
        if (_mm_movemask_epi8(same) != 0xFFFF)
            break;
        q += 64;
    }
    while (limit - q >= 16) {
        unsigned same = (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(
            _mm_loadu_si128((const __m128i *)q), _mm_loadu_si128((const __m128i *)(q - period))));
        if (same != 0xFFFF)
            return q - s + __builtin_ctz(~same);
        q += 16;
    }
#endif
    while (q < limit && *q == q[-period])
        q++;
    return q - s;
}

// bytes / period without a divide for the periods of plain lines (2 to 10
// bytes with the line end): ceil(2^32 / period) is exact for every bytes
// below 2^32 / period^2, over 40 million.
static inline long whole_lines(long bytes, long period)
{
    static const uint64_t scale[11] = { 0, 0, 2147483648u, 1431655766u, 1073741824u,
                                        858993460u, 715827883u, 613566757u, 536870912u,
                                        477218589u, 429496730u };
    if (period < 2 || period > 10 || bytes < 0 || bytes >= 40000000)
        return bytes / period;
    return (long)((uint64_t)bytes * scale[period] >> 32);
}

// count copies of value into v; a count of 4 or more ends with one store
// that may overlap the one before, so short runs take no byte loop.
static inline void fill_words(int *v, long count, int value)
{
    long i = 0;
#if defined(__SSE2__)
    if (count >= 4) {
        const __m128i four = _mm_set1_epi32(value);
        for (; i + 4 < count; i += 4)
            _mm_storeu_si128((__m128i *)(v + i), four);
        _mm_storeu_si128((__m128i *)(v + count - 4), four);
        return;
    }
#endif
    for (; i < count; i++)
        v[i] = value;
}

// count words from from to to, 16 bytes a step where the processor can; a
// library copy of a grid column pays a start-up longer than the copy.
static inline void copy_words(int *to, const int *from, long count)
{
    long i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128((__m128i *)(to + i), _mm_loadu_si128((const __m128i *)(from + i)));
#endif
    if (i < count)
        memcpy(to + i, from + i, (size_t)(count - i) * sizeof *to);
}

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VX_WIDE_SCAN 1

// repeating_bytes with the processor's 32-byte compares, where it has them.
__attribute__((target("avx2")))
static inline long repeating_bytes_wide(const char *s, long period, const char *limit)
{
    const char *q = s;
    while (limit - q >= 64) {
        fetch_ahead(q);
        __m256i a = _mm256_cmpeq_epi8(_mm256_loadu_si256((const __m256i *)q),
                                      _mm256_loadu_si256((const __m256i *)(q - period)));
        __m256i b = _mm256_cmpeq_epi8(_mm256_loadu_si256((const __m256i *)(q + 32)),
                                      _mm256_loadu_si256((const __m256i *)(q + 32 - period)));
        if (_mm256_movemask_epi8(_mm256_and_si256(a, b)) != -1) {
            uint64_t same = (uint32_t)_mm256_movemask_epi8(a) |
                            (uint64_t)(uint32_t)_mm256_movemask_epi8(b) << 32;
            return q - s + __builtin_ctzll(~same);
        }
        q += 64;
    }
    while (q < limit && *q == q[-period])
        q++;
    return q - s;
}

// A whole float as the level writer writes it ends in these seven bytes:
// the word before its line end, moved down a byte.
static const uint64_t POINT_SIX_ZEROS = 0x003030303030302EULL;     // ".000000"

// The line at *p that ends at the lowest line feed of *feeds (block's): the
// last eight characters before its tail (0 characters for an int line, 7
// for a whole float's ".000000") as one word, as plain_int_line takes them,
// those before the digits made '0'. *bad is set unless one to eight
// characters follow an optional '-' (whether they are digits the word
// tells) and the tail is as it must be; *p and *feeds move past the line.
static inline uint64_t plain_int_word(const char **p, uint64_t *feeds, const char *block, int tail,
                                      unsigned long *bad, int *negative)
{
    const char *s = *p;
    const char *lf = block + __builtin_ctzll(*feeds);
    *feeds &= *feeds - 1;
    const char *end = lf - (lf[-1] == '\r');     // before an empty line lf[-1] is a line feed
    if (tail) {
        *bad |= word_before(end) >> 8 != POINT_SIX_ZEROS;
        end -= tail;
    }
    long len = end - s;
    *negative = *s == '-';
    unsigned long digits = (unsigned long)(len - *negative);
    *bad |= digits - 1 >= 8;
    uint64_t keep = top_bytes[digits <= 8 ? digits : 0];
    *p = lf + 1;
    return (word_before(end) & keep) | (0x3030303030303030ULL & ~keep);
}

// The values of four words of eight digit characters each, the first digit
// the lowest byte, into *n; 0 when a byte of them is no digit.
__attribute__((target("avx2")))
static inline int four_eight_digits(uint64_t w0, uint64_t w1, uint64_t w2, uint64_t w3, __m128i *n)
{
    __m128i low = _mm_insert_epi64(_mm_cvtsi64_si128((long long)w0), (long long)w1, 1);
    __m128i high = _mm_insert_epi64(_mm_cvtsi64_si128((long long)w2), (long long)w3, 1);
    __m256i x = _mm256_sub_epi8(_mm256_set_m128i(high, low), _mm256_set1_epi8('0'));
    __m256i over = _mm256_subs_epu8(x, _mm256_set1_epi8(9));    // not 0 where a byte is no digit
    if (!_mm256_testz_si256(over, over))
        return 0;
    // Pairs of digits, then fours, then each word's eight.
    __m256i pairs = _mm256_maddubs_epi16(x, _mm256_set1_epi16(0x010A));
    __m256i fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));
    __m256i eights = _mm256_add_epi64(_mm256_mul_epu32(fours, _mm256_set1_epi64x(10000)),
                                      _mm256_srli_epi64(fours, 32));
    *n = _mm256_castsi256_si128(
        _mm256_permutevar8x32_epi32(eights, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
    return 1;
}

// All ones in each of four ints whose flag is 1.
__attribute__((target("avx2")))
static inline __m128i four_flags(int f0, int f1, int f2, int f3)
{
    __m128i f = _mm_cvtsi32_si128(-f0);
    return _mm_insert_epi32(_mm_insert_epi32(_mm_insert_epi32(f, -f1, 1), -f2, 2), -f3, 3);
}

// Four number lines at once: the lines from p whose line feeds are the
// lowest four bits of feeds (block's), each of an optional '-', one to eight
// digits and the tail plain_int_word takes, read as the long way reads them.
// Their values without the sign go into *n, all ones into *sign for each
// that is negative; *same is set when the four are written alike. Returns 0
// unless all four are such lines. The 8 bytes before each line's end and
// the byte before p must be readable.
__attribute__((target("avx2")))
static inline int four_number_lines(const char *p, uint64_t feeds, const char *block, int tail,
                                    __m128i *n, __m128i *sign, int *same)
{
    unsigned long bad = 0;
    int n0, n1, n2, n3;
    uint64_t w0 = plain_int_word(&p, &feeds, block, tail, &bad, &n0);
    uint64_t w1 = plain_int_word(&p, &feeds, block, tail, &bad, &n1);
    uint64_t w2 = plain_int_word(&p, &feeds, block, tail, &bad, &n2);
    uint64_t w3 = plain_int_word(&p, &feeds, block, tail, &bad, &n3);
    if (bad || !four_eight_digits(w0, w1, w2, w3, n))
        return 0;
    // Told from the words, which are at hand well before the values are.
    *same = ((w0 ^ w1) | (w1 ^ w2) | (w2 ^ w3)) == 0 && n0 == n1 && n1 == n2 && n2 == n3;
    *sign = four_flags(n0, n1, n2, n3);
    return 1;
}

// Four number lines at once into v, as four_number_lines reads them.
__attribute__((target("avx2")))
static inline int four_plain_int_lines(const char *p, uint64_t feeds, const char *block, int *v,
                                       int *same)
{
    __m128i n, sign;
    if (!four_number_lines(p, feeds, block, 0, &n, &sign, same))
        return 0;
    _mm_storeu_si128((__m128i *)v, _mm_sub_epi32(_mm_xor_si128(n, sign), sign));
    return 1;
}

// Four whole float lines at once, as the level writer writes them: an
// optional '-', one to eight digits and ".000000", read as plain_float_line
// reads them ("-0.000000" is -0).
__attribute__((target("avx2")))
static inline int four_whole_float_lines(const char *p, uint64_t feeds, const char *block, float *v)
{
    __m128i n, sign;
    int same;
    if (!four_number_lines(p, feeds, block, 7, &n, &sign, &same))
        return 0;
    // Below 10^8 each converts to the nearest float, as (float) does; the
    // sign goes on after, so that a negative 0 stays one.
    __m128 f = _mm_cvtepi32_ps(n);
    _mm_storeu_ps(v, _mm_xor_ps(f, _mm_castsi128_ps(_mm_slli_epi32(sign, 31))));
    return 1;
}

// copy_words 32 bytes a step.
__attribute__((target("avx2")))
static inline void copy_words_wide(int *to, const int *from, long count)
{
    long i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256((__m256i *)(to + i), _mm256_loadu_si256((const __m256i *)(from + i)));
    if (i < count)
        copy_words(to + i, from + i, count - i);
}

// fill_words 32 bytes a store.
__attribute__((target("avx2")))
static inline void fill_words_wide(int *v, long count, int value)
{
    if (count < 8) {
        fill_words(v, count, value);
        return;
    }
    const __m256i eight = _mm256_set1_epi32(value);
    for (long i = 0; i + 8 < count; i += 8)
        _mm256_storeu_si256((__m256i *)(v + i), eight);
    _mm256_storeu_si256((__m256i *)(v + count - 8), eight);
}
#endif

// The digits of s..end around one point, at most 15 in all and at least one
// on either side, as the integer n and the count of digits after the point.
static inline int decimal_digits(const char *s, const char *end, uint64_t *n, int *fraction)
{
    int digits = 0;
    *n = 0;
    *fraction = -1;     // before the point
    for (; s < end; s++) {
        if (*s >= '0' && *s <= '9') {
            if (++digits > 15)
                return 0;
            *n = *n * 10 + (uint64_t)(*s - '0');
            *fraction += *fraction >= 0;
        } else if (*s == '.' && *fraction < 0 && digits > 0) {
            *fraction = 0;
        } else {
            return 0;
        }
    }
    return *fraction > 0;
}

// The form the level writer gives: one to eight digits, a point and six
// digits, read without a loop, as the whole part and the six digits' value.
// The 8 bytes before end must be readable.
static inline int six_place_digits(const char *s, const char *end, int *whole, uint32_t *six_digits)
{
    long whole_len = end - s - 7;
    if (whole_len < 1 || whole_len > 8 || end[-7] != '.' || *s == '-')
        return 0;
    if (!plain_int_line(s, end - 7, whole))
        return 0;
    uint64_t six = word_before(end) & ~0xFFFFULL;
    if (not_digits(six) & ~0xFFFFULL)
        return 0;
    *six_digits = eight_digits(six);
    return 1;
}

// A line of an optional '-' and digits around a point, at most 15 digits, as
// the level writer writes floats, without its line end: its value as
// parse_float reads it. 0 for any other line. The 8 bytes before end must be
// readable.
static inline int plain_float_line(const char *s, const char *end, float *v)
{
    static const double tens[16] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    int negative = s < end && *s == '-';
    s += negative;
    uint64_t n;
    int fraction = 6, whole;
    uint32_t six;
    if (six_place_digits(s, end, &whole, &six)) {
        // Most positions and speeds are whole: an int below 10^8 rounds to
        // the nearest float as its decimal text does.
        if (six == 0) {
            float f = (float)whole;
            *v = negative ? -f : f;
            return 1;
        }
        n = (uint64_t)whole * 1000000 + six;
    } else if (!decimal_digits(s, end, &n, &fraction)) {
        return 0;
    }
    // n and the power of ten are exact doubles, so the quotient is rounded
    // once; rounding it to a float again gives the nearest float unless it
    // fell exactly halfway between two floats.
    double d = (double)n / tens[fraction];
    uint64_t bits;
    memcpy(&bits, &d, sizeof bits);
    if ((bits & 0x1FFFFFFFULL) == 0x10000000ULL)
        return 0;
    float f = (float)d;
    *v = negative ? -f : f;
    return 1;
}

#endif
