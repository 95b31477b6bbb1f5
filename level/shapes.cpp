// shapes.cpp: the shape file, the sprite set it fills, and the lookups from stored values to shapes.
#include "vx.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

// Each shape's 8-bit bitmap, made by create_shape_bitmaps and filled from the shape file. A null
// slot is skipped when storing and saved as zero pixels.
BITMAP *shape_bitmaps[NUM_SHAPES];
PALETTE palette;
// Indexed [row][sequence]. The rows current_shape, current_frame, last_frame, last_change,
// frame_delay and frame_shapes onward hold each sequence's state, which every user of that
// sequence shares.
int animation_table[ANIM_ROWS][NUM_SEQUENCES];
int shape_attributes[NUM_SHAPES][2];
int shape_map_colors[NUM_SHAPES];
const char *sprit_filename = "sprit001.vx";

// Section sizes in the order they lie in the file: pixels, palette, two bytes per animation row
// entry, two attribute bytes per shape, and one map colour per shape.
enum {
    PIXEL_BYTES = NUM_SHAPES * SHAPE_SIZE * SHAPE_SIZE,
    PALETTE_BYTES = 256 * 3,
    ANIMATION_BYTES = NUM_SEQUENCES * ANIM_ROWS * 2,
    ATTRIBUTE_BYTES = NUM_SHAPES * 2,
    MAP_COLOR_BYTES = NUM_SHAPES
};
// The reader and writer walk these sections with one running pointer, so the sum must equal the
// size the reader checks for.
static_assert(PIXEL_BYTES + PALETTE_BYTES + ANIMATION_BYTES + ATTRIBUTE_BYTES +
              MAP_COLOR_BYTES == SPRIT_FILE_SIZE, "shape file layout");

// Existing bitmaps are kept and only cleared, so calling this again makes nothing twice. It
// returns 0 at the first shape that cannot be made and leaves the earlier ones in place.
int create_shape_bitmaps()
{
    for (int s = 0; s < NUM_SHAPES; s++) {
        if (!shape_bitmaps[s])
            shape_bitmaps[s] = create_bitmap_ex(8, SHAPE_SIZE, SHAPE_SIZE);
        if (!shape_bitmaps[s])
            return 0;
        clear_bitmap(shape_bitmaps[s]);
    }
    return 1;
}

// Each slot is nulled, so a second call frees nothing twice and a later create_shape_bitmaps makes
// fresh bitmaps.
void destroy_shape_bitmaps()
{
    for (int s = 0; s < NUM_SHAPES; s++) {
        if (shape_bitmaps[s])
            destroy_bitmap(shape_bitmaps[s]);
        shape_bitmaps[s] = NULL;
    }
}

enum sprit_failure { SPRIT_MISSING, SPRIT_UNOPENABLE, SPRIT_SHORT };

static void sprit_message(sprit_failure why)
{
    // The messages stand left-aligned below the middle of the screen.
    int x = screen_width() / 2, y = 3 * screen_height() / 4 + 10;
    switch (why) {
    case SPRIT_MISSING:    show_message(x, y, 1, "Can't find sprit %s ", sprit_filename); break;
    case SPRIT_UNOPENABLE: show_message(x, y, 1, "Error opening %s ", sprit_filename); break;
    case SPRIT_SHORT:      show_message(x, y, 1, "Error reading %s ", sprit_filename); break;
    }
}

// Reads the whole file first; the sprite set changes only when all of it is there.
static int read_sprit_bytes(std::vector<unsigned char> &data)
{
    struct stat st;
    // Anything that is not a regular file, such as a directory, is reported as missing.
    if (stat(sprit_filename, &st) != 0 || !S_ISREG(st.st_mode)) {
        sprit_message(SPRIT_MISSING);
        return 0;
    }
    FILE *f = fopen(sprit_filename, "rb");
    if (!f) {
        sprit_message(SPRIT_UNOPENABLE);
        return 0;
    }
    data.resize(SPRIT_FILE_SIZE);
    size_t got = fread(data.data(), 1, SPRIT_FILE_SIZE, f);
    fclose(f);
    // A short file changes nothing, because store_sprit_bytes runs only after all SPRIT_FILE_SIZE
    // bytes are in memory.
    if (got != SPRIT_FILE_SIZE) {
        sprit_message(SPRIT_SHORT);
        return 0;
    }
    return 1;
}

// p moves through the sections in file order, and each loop takes exactly its section's bytes. The
// order here must match write_sprit_bytes.
static void store_sprit_bytes(const unsigned char *p)
{
    for (int s = 0; s < NUM_SHAPES; s++)
        for (int y = 0; y < SHAPE_SIZE; y++)
            for (int x = 0; x < SHAPE_SIZE; x++) {
                int c = *p++;
                if (shape_bitmaps[s])
                    putpixel(shape_bitmaps[s], x, y, c);
            }

    for (int c = 0; c < 256; c++) {
        // Each channel is cut to 63, so a stored 200 becomes 63.
        palette[c].r = p[0] > 63 ? 63 : p[0];
        palette[c].g = p[1] > 63 ? 63 : p[1];
        palette[c].b = p[2] > 63 ? 63 : p[2];
        palette[c].filler = 0;
        p += 3;
    }

    for (int n = 0; n < NUM_SEQUENCES; n++)
        for (int row = 0; row < ANIM_ROWS; row++) {
            // Each entry is two bytes with the high byte first, so bytes 1 and 44 give 300.
            animation_table[row][n] = p[0] * 256 + p[1];
            p += 2;
        }

    for (int s = 0; s < NUM_SHAPES; s++) {
        shape_attributes[s][palette_listed] = p[0];
        shape_attributes[s][palette_first] = p[1];
        p += 2;
    }
    for (int s = 0; s < NUM_SHAPES; s++)
        shape_map_colors[s] = *p++;
}

// Values no drawer may index with are made harmless once, here.
static void check_animation_table()
{
    // Entries come from two unsigned bytes, so only upper bounds are checked. An overlong
    // last_frame is cut to the last row, an overlong current_frame restarts at 0, and an
    // out-of-range shape becomes shape 0.
    for (int n = 0; n < NUM_SEQUENCES; n++) {
        if (animation_table[last_frame][n] > MAX_FRAMES - 1)
            animation_table[last_frame][n] = MAX_FRAMES - 1;
        if (animation_table[current_frame][n] > MAX_FRAMES - 1)
            animation_table[current_frame][n] = 0;
        if (animation_table[current_shape][n] >= NUM_SHAPES)
            animation_table[current_shape][n] = 0;
        for (int k = 0; k < MAX_FRAMES; k++)
            if (animation_table[frame_shapes + k][n] >= NUM_SHAPES)
                animation_table[frame_shapes + k][n] = 0;
    }
}

int load_sprit_file()
{
    std::vector<unsigned char> data;
    int ok = read_sprit_bytes(data);
    if (ok) {
        store_sprit_bytes(data.data());
        check_animation_table();
    }
    // The palette is set even after a failure; it then still holds what it held before.
    set_palette(palette);
    if (!ok) {
        // After a failure the message stays on screen for two seconds before 0 is returned.
        pause_ms(2000);
        return 0;
    }
    return 1;
}

// Every sequence with a last_frame other than 0 goes back to its first frame's shape, with its
// frame and last change zeroed. This changes the live table, not only what is saved.
static void rewind_animations()
{
    for (int n = 0; n < NUM_SEQUENCES; n++)
        if (animation_table[last_frame][n] != 0) {
            animation_table[current_shape][n] = animation_table[frame_shapes][n];
            animation_table[current_frame][n] = 0;
            animation_table[last_change][n] = 0;
        }
}

static void write_sprit_bytes(FILE *f)
{
    for (int s = 0; s < NUM_SHAPES; s++)
        for (int y = 0; y < SHAPE_SIZE; y++)
            for (int x = 0; x < SHAPE_SIZE; x++)
                putc(shape_bitmaps[s] ? getpixel(shape_bitmaps[s], x, y) & 255 : 0, f);

    for (int c = 0; c < 256; c++) {
        putc(palette[c].r, f);
        putc(palette[c].g, f);
        putc(palette[c].b, f);
    }

    for (int n = 0; n < NUM_SEQUENCES; n++)
        for (int row = 0; row < ANIM_ROWS; row++) {
            // The value is held to 0..65535 and split the way store_sprit_bytes joins it, so 300
            // writes 1 and then 44.
            int v = animation_table[row][n];
            if (v < 0)
                v = 0;
            if (v > 65535)
                v = 65535;
            int high = v / 256;
            putc(high, f);
            putc(v - high * 256, f);
        }

    for (int s = 0; s < NUM_SHAPES; s++) {
        // Only the low byte of each value fits the one-byte field.
        putc(shape_attributes[s][palette_listed] & 255, f);
        putc(shape_attributes[s][palette_first] & 255, f);
    }
    for (int s = 0; s < NUM_SHAPES; s++)
        putc(shape_map_colors[s] & 255, f);
}

// Writes the sprite set back, through a temporary file so a failure leaves
// the old one whole. Returns 1 when written.
int save_sprit_file()
{
    // The rewind happens before the file opens, so the animations restart even when the write
    // fails.
    rewind_animations();
    char temp[256];
    FILE *f = begin_file_write(sprit_filename, "wb", temp, sizeof temp);
    if (f)
        write_sprit_bytes(f);
    int ok = end_file_write(f, temp, sprit_filename);
    if (!ok) {
        show_message(screen_width() / 2, 3 * screen_height() / 4 + 10, 1,
                     "Error writing %s ", sprit_filename);
        pause_ms(2000);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// From stored values to shapes: every drawer comes through here.
// ---------------------------------------------------------------------------

BITMAP *block_shape(int v)
{
    // A value outside the shape range gives null, and so may an empty slot.
    if (v < 0 || v >= NUM_SHAPES)
        return NULL;
    return shape_bitmaps[v];
}

int cell_map_color(int v)
{
    // An empty cell has its own fixed map colour. MAP_TRANSLUCENT_BLOCK and any out-of-range value
    // give 0.
    if (v == 0)
        return 241;
    if (v == MAP_TRANSLUCENT_BLOCK || v < 0 || v >= NUM_SHAPES)
        return 0;
    return shape_map_colors[v];
}

// Values below FIRST_SEQUENCE_VALUE are shape numbers as they stand. The next NUM_SEQUENCES values
// name sequences and go through their current_shape row, so FIRST_SEQUENCE_VALUE + 2 gives
// sequence 2's current shape. Anything else, or a stored shape out of range, gives -1.
int shape_number_of(int value)
{
    if (value >= 0 && value < FIRST_SEQUENCE_VALUE)
        return value;
    if (value >= FIRST_SEQUENCE_VALUE && value < FIRST_SEQUENCE_VALUE + NUM_SEQUENCES) {
        int s = animation_table[current_shape][value - FIRST_SEQUENCE_VALUE];
        return s >= 0 && s < NUM_SHAPES ? s : -1;
    }
    return -1;
}

// A -1 from shape_number_of becomes null, so callers must test the result before drawing.
BITMAP *shape_of(int value)
{
    int s = shape_number_of(value);
    return s < 0 ? NULL : shape_bitmaps[s];
}

int sequence_frame_shape(int seq, int frame)
{
    if (seq < 0 || seq >= NUM_SEQUENCES)
        return -1;
    // The frame is held to 0..MAX_FRAMES - 1 rather than refused, so a too-large frame reads the
    // last frame row.
    if (frame < 0)
        frame = 0;
    if (frame > MAX_FRAMES - 1)
        frame = MAX_FRAMES - 1;
    int s = animation_table[frame_shapes + frame][seq];
    return s >= 0 && s < NUM_SHAPES ? s : -1;
}

int sequence_current_shape(int seq)
{
    if (seq < 0 || seq >= NUM_SEQUENCES)
        return -1;
    int s = animation_table[current_shape][seq];
    return s >= 0 && s < NUM_SHAPES ? s : -1;
}

// A still sequence reads 0; a stored value beyond the frame rows reads as the last row.
int sequence_last_frame(int seq)
{
    if (seq < 0 || seq >= NUM_SEQUENCES)
        return -1;
    int last = animation_table[last_frame][seq];
    if (last < 0)
        return 0;
    return last > MAX_FRAMES - 1 ? MAX_FRAMES - 1 : last;
}

// Shows frame 0 from `now` on and sets the delay so that all frames fit
// into `spread` steps. The rows are shared by every user of the sequence.
int restart_sequence(int seq, int spread, int now)
{
    // This is -1 only when seq is out of range; a still sequence reads 0 and goes on.
    int last = sequence_last_frame(seq);
    if (last < 0)
        return 0;
    int first = sequence_frame_shape(seq, 0);
    // If frame 0's shape is out of range, shape 0 is shown instead.
    animation_table[current_shape][seq] = first < 0 ? 0 : first;
    animation_table[current_frame][seq] = 0;
    animation_table[last_change][seq] = now;
    // The frames share spread evenly. With a spread of 60 and a last frame of 3, the four frames
    // each last 15; a still sequence gets the whole spread.
    animation_table[frame_delay][seq] = spread / (last + 1);
    return 1;
}
