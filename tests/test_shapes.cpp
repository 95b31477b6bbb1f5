// test_shapes.cpp: the shape file written and read back, its byte layout, bad files, and the shape lookups.
#include "tests/test_util.h"

#include <cstring>

namespace {

// The shape file is laid out as 1024 shapes of 400 bytes each (20 by 20 pixels), then 768 palette
// bytes (256 colours of three components), then the animation table at two bytes per value, then
// two attribute bytes per shape, then one map colour per shape. These offsets mark where each
// block starts.
const int PALETTE_AT = 1024 * 400;
const int ANIMATION_AT = PALETTE_AT + 768;
const int ATTRIBUTES_AT = ANIMATION_AT + 10240;
const int MAP_COLORS_AT = ATTRIBUTES_AT + 2048;

// Each test gets fresh shape bitmaps in a scratch folder, and the animation table is zeroed
// afterwards so one test's sequences cannot leak into the next.
class Shapes : public ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        ASSERT_EQ(create_shape_bitmaps(), 1);
    }
    void TearDown() override
    {
        destroy_shape_bitmaps();
        memset(animation_table, 0, sizeof animation_table);
        ScratchFolder::TearDown();
    }
};

// Fills every block of the file with values that can be recomputed from their position, so any
// byte read back can be checked against a formula. For example, pixel (3, 2) of shape 5 is 15 + 15
// + 14 = 44.
void fill_sprite_set()
{
    for (int s = 0; s < NUM_SHAPES; s++)
        for (int y = 0; y < SHAPE_SIZE; y++)
            for (int x = 0; x < SHAPE_SIZE; x++)
                putpixel(shape_bitmaps[s], x, y, (s * 3 + x * 5 + y * 7) & 255);
    for (int c = 0; c < 256; c++) {
        palette[c].r = c % 64;
        palette[c].g = (c * 3) % 64;
        palette[c].b = 63 - c % 64;
    }
    for (int n = 0; n < NUM_SEQUENCES; n++)
        for (int row = 0; row < ANIM_ROWS; row++)
            animation_table[row][n] = (n * 20 + row) % 1000;
    // Every sequence whose last frame is not 0 counts as animated here. Sequences 7 and 8 are then
    // set by hand to give one still sequence and one sequence stopped mid-way.
    for (int n = 0; n < NUM_SEQUENCES; n++) {
        animation_table[last_frame][n] = n % MAX_FRAMES;
        animation_table[current_frame][n] = 0;
    }
    animation_table[last_frame][7] = 0;             // a still sequence
    animation_table[current_shape][7] = 612;
    animation_table[last_frame][8] = 3;             // an animated one, mid-way
    animation_table[current_frame][8] = 2;
    animation_table[current_shape][8] = 999;
    animation_table[6][9] = 300;
    // Shape 3 gets 1 for both attribute flags, since 3 & 1 = 1 and (3 >> 1) & 1 = 1. Shape 100's
    // map colour is 1100 & 255 = 76.
    for (int s = 0; s < NUM_SHAPES; s++) {
        shape_attributes[s][palette_listed] = s & 1;
        shape_attributes[s][palette_first] = (s >> 1) & 1;
        shape_map_colors[s] = (s * 11) & 255;
    }
}

int pixel(int s, int x, int y)
{
    return getpixel(shape_bitmaps[s], x, y);
}

} // namespace

TEST_F(Shapes, RoundTripAndLayout)
{
    fill_sprite_set();
    ASSERT_EQ(save_sprit_file(), 1);
    std::string bytes = read_bytes("sprit001.vx");
    ASSERT_EQ(bytes.size(), (size_t)SPRIT_FILE_SIZE);

    // Pixel (x, y) of shape s, rows first; the palette; two bytes per value, high first.
    EXPECT_EQ((unsigned char)bytes[5 * 400 + 2 * 20 + 3], (5 * 3 + 3 * 5 + 2 * 7) & 255);
    // Palette entry 10 is stored as r, g, b at PALETTE_AT + 30. Its green is 10 * 3 % 64 = 30.
    EXPECT_EQ((unsigned char)bytes[PALETTE_AT + 10 * 3 + 1], 30);
    // Sequence 9, row 6 holds 300, which is 1 * 256 + 44, so the high byte is 1 and the low byte
    // is 44.
    int at = ANIMATION_AT + (9 * ANIM_ROWS + 6) * 2;
    EXPECT_EQ((unsigned char)bytes[at], 1);
    EXPECT_EQ((unsigned char)bytes[at + 1], 44);
    EXPECT_EQ((unsigned char)bytes[ATTRIBUTES_AT + 2 * 3], 1);
    EXPECT_EQ((unsigned char)bytes[ATTRIBUTES_AT + 2 * 3 + 1], 1);
    EXPECT_EQ((unsigned char)bytes[MAP_COLORS_AT + 100], (100 * 11) & 255);

    // The copy is taken after saving, so the final memcmp expects the loaded table to match the
    // in-memory table exactly as it stood once the save was done.
    int saved_table[ANIM_ROWS][NUM_SEQUENCES];
    memcpy(saved_table, animation_table, sizeof saved_table);
    // Everything the file covers is wiped before loading, so each expectation below can only pass
    // if the load restored that value.
    for (int s = 0; s < NUM_SHAPES; s++)
        clear_bitmap(shape_bitmaps[s]);
    memset(palette, 0, sizeof palette);
    memset(animation_table, 0, sizeof animation_table);
    memset(shape_attributes, 0, sizeof shape_attributes);
    memset(shape_map_colors, 0, sizeof shape_map_colors);

    ASSERT_EQ(load_sprit_file(), 1);
    for (int s : { 0, 1, 511, 1023 })
        for (int y : { 0, 7, 19 })
            for (int x : { 0, 13, 19 })
                EXPECT_EQ(pixel(s, x, y), (s * 3 + x * 5 + y * 7) & 255);
    EXPECT_EQ(palette[10].g, 30);
    EXPECT_EQ(shape_attributes[3][palette_first], 1);
    EXPECT_EQ(shape_map_colors[100], (100 * 11) & 255);
    EXPECT_EQ(animation_table[6][9], 300);
    // The still sequence is kept as it was; the animated one comes back rewound.
    EXPECT_EQ(animation_table[current_shape][7], 612);
    // Rewinding sets the current frame and last-change rows to 0 and puts the first frame's shape
    // back as the current shape.
    EXPECT_EQ(animation_table[current_frame][8], 0);
    EXPECT_EQ(animation_table[last_change][8], 0);
    EXPECT_EQ(animation_table[current_shape][8], animation_table[frame_shapes][8]);
    EXPECT_EQ(memcmp(animation_table, saved_table, sizeof saved_table), 0);
}

TEST_F(Shapes, BadFilesAreRefusedAndChangeNothing)
{
    fill_sprite_set();
    ASSERT_EQ(save_sprit_file(), 1);
    std::string whole = read_bytes("sprit001.vx");
    // These changes come after the save, so a refused load must leave them in place. If either one
    // is lost, the load wrote part of a bad file into memory.
    palette[5].r = 17;
    putpixel(shape_bitmaps[0], 0, 0, 77);

    // All three truncated files give the same message, trailing space included. Only a missing
    // file gives a different one.
    struct { const char *what; std::string bytes; const char *message; } cases[] = {
        { "one byte short", whole.substr(0, SPRIT_FILE_SIZE - 1), "Error reading sprit001.vx " },
        { "pixels only", whole.substr(0, PALETTE_AT), "Error reading sprit001.vx " },
        { "empty", "", "Error reading sprit001.vx " },
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes("sprit001.vx", c.bytes);
        EXPECT_EQ(load_sprit_file(), 0);
        EXPECT_STREQ(last_message, c.message);
        EXPECT_EQ(palette[5].r, 17);
        EXPECT_EQ(pixel(0, 0, 0), 77);
    }
    remove("sprit001.vx");
    EXPECT_EQ(load_sprit_file(), 0);
    EXPECT_STREQ(last_message, "Can't find sprit sprit001.vx ");
}

TEST_F(Shapes, OutOfRangeValuesAreMadeSafeAtLoad)
{
    fill_sprite_set();
    ASSERT_EQ(save_sprit_file(), 1);
    std::string bytes = read_bytes("sprit001.vx");
    // Palette components run 0..63, and the loader is expected to clamp 200 down to 63.
    bytes[PALETTE_AT + 4 * 3] = (char)200;                      // a component above 63
    auto put_value = [&](int seq, int row, int v) {
        int at = ANIMATION_AT + (seq * ANIM_ROWS + row) * 2;
        bytes[at] = (char)(v / 256);
        bytes[at + 1] = (char)(v % 256);
    };
    // A last frame of 40 is clamped to 14, the highest frame index the table holds.
    put_value(20, last_frame, 40);                              // more frames than the table has
    // Shape numbers out of range, such as 5000 and 2000, are replaced by shape 0 rather than
    // clamped.
    put_value(21, frame_shapes + 2, 5000);                      // a shape that does not exist
    put_value(21, current_shape, 2000);
    write_bytes("sprit001.vx", bytes);

    ASSERT_EQ(load_sprit_file(), 1);
    EXPECT_EQ(palette[4].r, 63);
    EXPECT_EQ(animation_table[last_frame][20], 14);
    EXPECT_EQ(animation_table[frame_shapes + 2][21], 0);
    EXPECT_EQ(animation_table[current_shape][21], 0);
    // Forty updates step well past the clamped frame count, so any frame or shape the loader
    // failed to correct would be read out of bounds here.
    for (int i = 0; i < 40; i++)
        update_animations();        // must stay inside the table
}

TEST_F(Shapes, LookupsFromStoredValues)
{
    animation_table[current_shape][0] = 77;
    animation_table[current_shape][255] = 900;
    animation_table[frame_shapes + 14][3] = 123;
    for (int s = 0; s < NUM_SHAPES; s++)
        shape_map_colors[s] = 50;

    // Values below 1000 are shape numbers. Values from 1000 to 1255 name a sequence and give its
    // current shape, so 1255 gives sequence 255's 900. Anything else gives -1 and a null bitmap.
    struct { int value, shape; } shapes[] = {
        { 0, 0 }, { 999, 999 }, { 1000, 77 }, { 1255, 900 }, { 1256, -1 },
        { -1, -1 }, { 5000, -1 },
    };
    for (auto &c : shapes) {
        EXPECT_EQ(shape_number_of(c.value), c.shape) << c.value;
        EXPECT_EQ(shape_of(c.value), c.shape < 0 ? nullptr : shape_bitmaps[c.shape]) << c.value;
    }

    EXPECT_EQ(block_shape(0), shape_bitmaps[0]);
    EXPECT_EQ(block_shape(1023), shape_bitmaps[1023]);
    EXPECT_EQ(block_shape(1024), nullptr);
    EXPECT_EQ(block_shape(-3), nullptr);

    // Every shape's map colour is 50, but cells 0 and 169 give 241 and 0 regardless. Cells outside
    // 0..1023 give 0.
    struct { int cell, color; } colors[] = {
        { 0, 241 }, { 169, 0 }, { 1024, 0 }, { -1, 0 }, { 5, 50 }, { 168, 50 }, { 1023, 50 },
    };
    for (auto &c : colors)
        EXPECT_EQ(cell_map_color(c.cell), c.color) << c.cell;

    // Frame 14 of sequence 3 is read from row frame_shapes + 14. Frame 99 clamps to that same row,
    // and sequence numbers outside 0..255 give -1.
    EXPECT_EQ(sequence_frame_shape(3, 14), 123);
    EXPECT_EQ(sequence_frame_shape(3, 99), 123);       // frames clamp to 0..14
    EXPECT_EQ(sequence_frame_shape(256, 0), -1);
    EXPECT_EQ(sequence_frame_shape(-1, 0), -1);
}
