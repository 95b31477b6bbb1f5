// level_model.cpp: the level tables, clearing a level, and message texts.
#include "vx.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VX_WIDE_LOOK 1      // AVX2 looks, where wide_scans_on says so
#endif

int level_header[HEADER_WORDS];
int blocks[LEVEL_CELLS][LEVEL_CELLS];
int items[MAX_ITEMS][ITEM_WORDS];
char *item_messages[MAX_ITEMS];
int Ei[MAX_ENEMIES][EI_WORDS];
float Ef[MAX_ENEMIES][EF_WORDS];
lift *lifts[MAX_LIFTS];
lift_step *lift_steps[MAX_LIFTS][MAX_LIFT_STEPS];
int num_lifts;

int get_cell(int x, int y)
{
    if (x < 0 || x >= LEVEL_CELLS || y < 0 || y >= LEVEL_CELLS)
        return 0;
    return blocks[x][y];
}

const char *message_text(int i)
{
    if (i < 0 || i >= MAX_ITEMS || !item_messages[i])
        return "";
    return item_messages[i];
}

// Kept only until the frame copy stops asking: nothing here has a wider way.
int wide_scans_wanted = 1;
int wide_scans_on()
{
    return 0;
}

// Whether a byte from b + i to b + n is set, 8 bytes a look.
static inline int words_set(const char *b, size_t i, size_t n)
{
    int any = 0;
    for (; i < n; i += 8) {
        uint64_t w;
        memcpy(&w, b + i, 8);
        any |= w != 0;
    }
    return any;
}

// One pass without a branch a word: the tables are mostly empty and are
// cleared on every load. A pointer is set when a byte of it is not 0.
static inline int bytes_set(const void *p, size_t n)
{
    const char *b = (const char *)p;
    size_t i = 0;
    int any = 0;
#if defined(__SSE2__)
    __m128i bits = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16)
        bits = _mm_or_si128(bits, _mm_loadu_si128((const __m128i *)(b + i)));
    any = _mm_movemask_epi8(_mm_cmpeq_epi8(bits, _mm_setzero_si128())) != 0xFFFF;
#endif
    return any | words_set(b, i, n);
}

#if defined(VX_WIDE_LOOK)
// The same look 128 bytes a step, where the processor has AVX2: four loads
// side by side keep both load ports busy.
__attribute__((target("avx2")))
static int bytes_set_wide(const void *p, size_t n)
{
    const char *b = (const char *)p;
    size_t i = 0;
    __m256i bits = _mm256_setzero_si256();
    for (; i + 128 <= n; i += 128) {
        const __m256i *v = (const __m256i *)(b + i);
        __m256i low = _mm256_or_si256(_mm256_loadu_si256(v), _mm256_loadu_si256(v + 1));
        __m256i high = _mm256_or_si256(_mm256_loadu_si256(v + 2), _mm256_loadu_si256(v + 3));
        bits = _mm256_or_si256(bits, _mm256_or_si256(low, high));
    }
    for (; i + 32 <= n; i += 32)
        bits = _mm256_or_si256(bits, _mm256_loadu_si256((const __m256i *)(b + i)));
    int any = !_mm256_testz_si256(bits, bits);
    return any | words_set(b, i, n);
}
#endif

int any_bytes_set(const void *p, size_t n)
{
#if defined(VX_WIDE_LOOK)
    if (wide_scans_on())
        return bytes_set_wide(p, n);
#endif
    return bytes_set(p, n);
}

void free_message_text(int i)
{
    if (i < 0 || i >= MAX_ITEMS)
        return;
    free(item_messages[i]);
    item_messages[i] = NULL;
}

int set_message_span(int i, const char *text, size_t n)
{
    if (i < 0 || i >= MAX_ITEMS)
        return 0;
    char *copy = (char *)malloc(n + 1);
    if (!copy)
        return 0;
    memcpy(copy, text, n);
    copy[n] = '\0';
    free(item_messages[i]);
    item_messages[i] = copy;
    return 1;
}

int set_message_text(int i, const char *text)
{
    if (!text)
        text = "";
    return set_message_span(i, text, strlen(text));
}

// Empties the grid, the items with their texts, the shared enemy words, the
// lifts and the header. Enemy words 10 and up keep their values on purpose:
// nothing reads them while a row's type is 0.
void clear_level()
{
    memset(blocks, 0, sizeof blocks);
    clear_level_records();
}

// Zeroes n bytes (a multiple of 8) unless they are all 0 already. After
// most loads few rows of the tables are in use, and a look at a row costs
// less than writing it.
static void clear_bytes_in_use(void *p, size_t n)
{
    if (bytes_set(p, n))       // inline: it runs for every row
        memset(p, 0, n);
}

void clear_level_records()
{
    enum { MESSAGE_ROWS = 100 };    // texts looked at in one pass
    static_assert(MAX_ITEMS % MESSAGE_ROWS == 0, "texts come in whole passes");
    for (int i = 0; i < MAX_ITEMS; i += MESSAGE_ROWS)
        if (any_bytes_set(&item_messages[i], MESSAGE_ROWS * sizeof item_messages[0]))
            for (int j = i; j < i + MESSAGE_ROWS; j++)
                if (item_messages[j])       // a call to free for each empty one costs more
                    free_message_text(j);
    enum { ITEM_ROWS = 20 };        // item rows looked at in one pass
    static_assert(MAX_ITEMS % ITEM_ROWS == 0, "items come in whole passes");
    for (int i = 0; i < MAX_ITEMS; i += ITEM_ROWS)
        if (any_bytes_set(items[i], ITEM_ROWS * sizeof items[0]))
            for (int j = i; j < i + ITEM_ROWS; j++)
                clear_bytes_in_use(items[j], sizeof items[j]);

    static_assert(ENEMY_CLEARED_WORDS * sizeof(int) % 8 == 0, "cleared words in whole longs");
    for (int e = 0; e < MAX_ENEMIES; e++) {
        clear_bytes_in_use(Ef[e], ENEMY_CLEARED_WORDS * sizeof Ef[e][0]);
        clear_bytes_in_use(Ei[e], ENEMY_CLEARED_WORDS * sizeof Ei[e][0]);
    }

    destroy_all_lifts();
    num_lifts = 0;

    memset(level_header, 0, sizeof level_header);
}
