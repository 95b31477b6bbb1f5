// test_level_values.cpp: numbers read from level files kept within bounds, drawing at positions near the int limits, the quick masked sprites and screen-sized copies.
#include "tests/test_util.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

class LevelValues : public ScratchFolder {};

// A level file: an empty grid, then the given items, enemies and lifts, as
// lines of text the way the writer puts them.
struct hostile_level {
    std::vector<std::vector<std::string>> items;       // 16 words each
    std::vector<std::vector<std::string>> ef, ei;       // 16 and 32 words each
    std::vector<std::vector<std::string>> lifts;        // name, w, h, col, ns, steps...
};

void write_hostile_level(const char *path, const hostile_level &lv)
{
    std::vector<std::string> lines(HEADER_WORDS, "0");
    lines[HDR_ITEM_COUNT] = std::to_string(lv.items.size());
    lines[HDR_ENEMY_COUNT] = std::to_string(lv.ef.size());
    lines[HDR_LIFT_COUNT] = std::to_string(lv.lifts.size());
    lines.insert(lines.end(), LEVEL_CELLS * LEVEL_CELLS, "0");
    for (const auto &group : { &lv.items, &lv.ef, &lv.ei, &lv.lifts })
        for (const auto &rec : *group)
            lines.insert(lines.end(), rec.begin(), rec.end());
    write_lines(path, lines);
}

std::vector<std::string> words(int n, std::initializer_list<const char *> first)
{
    std::vector<std::string> w(first.begin(), first.end());
    w.resize(n, "0");
    return w;
}

TEST_F(LevelValues, WordsBeyondTheBoundsAreBroughtToThem)
{
    hostile_level lv;
    lv.items.push_back(words(ITEM_WORDS, { "2", "1008", "1", "0", "-2147483647", "2147483647",
                                           "0", "99999999999", "-16777217", "16777216" }));
    lv.ef.push_back(words(EF_WORDS, { "-2147483647", "inf", "nan", "-1e30", "2.5" }));
    lv.ei.push_back(words(EI_WORDS, { "3", "2147483647", "-2147483648" }));
    // The last of several enemies is brought to the bounds as the first is.
    lv.ef.push_back(words(EF_WORDS, { "40", "60" }));
    lv.ef.push_back(words(EF_WORDS, { "1e30", "-99999999999" }));
    lv.ei.push_back(words(EI_WORDS, { "3" }));
    lv.ei.push_back(words(EI_WORDS, { "3", "-99999999999", "99999999999" }));
    lv.lifts.push_back({ "far", "2147483647", "1", "2147483647", "2",
                         "2000000000", "-2000000000", "2147483647", "1",
                         "100", "1800", "20", "1" });
    write_hostile_level("LEVELS/LEVEL100.VXL", lv);
    ASSERT_EQ(load_level(100, 0), 1);

    const int L = STORED_WORD_LIMIT;
    const int item_expected[] = { 2, 1008, 1, 0, -L, L, 0, L, -L, L };
    for (int w = 0; w < 10; w++)
        EXPECT_EQ(items[0][w], item_expected[w]) << "item word " << w;
    EXPECT_EQ(Ef[0][EF_X], (float)-L);
    EXPECT_EQ(Ef[0][EF_Y], (float)L);
    EXPECT_TRUE(std::isnan(Ef[0][2]));      // not-a-number keeps its meaning
    EXPECT_EQ(Ef[0][3], (float)-L);
    EXPECT_EQ(Ef[0][4], 2.5f);
    EXPECT_EQ(Ei[0][EI_TYPE], 3);
    EXPECT_EQ(Ei[0][1], L);
    EXPECT_EQ(Ei[0][2], -L);
    EXPECT_EQ(Ef[2][EF_X], (float)L);
    EXPECT_EQ(Ef[2][EF_Y], (float)-L);
    EXPECT_EQ(Ei[2][1], -L);
    EXPECT_EQ(Ei[2][2], L);
    ASSERT_NE(lifts[0], nullptr);
    EXPECT_EQ(lift_steps[0][0]->x, L);
    EXPECT_EQ(lift_steps[0][0]->y, -L);
    EXPECT_EQ(lift_steps[0][0]->value, L);
    EXPECT_EQ(lifts[0]->col, L);
    // The size stays as read; the box that follows from it is computed wide.
    EXPECT_EQ(lifts[0]->w, INT_MAX);
    EXPECT_EQ(lifts[0]->x1, L);
    EXPECT_EQ(lifts[0]->x2, INT_MAX);
}

// The shipped levels hold nothing the bounds change: each reads and writes
// back to the very same bytes.
TEST_F(LevelValues, ShippedLevelsAreUnchanged)
{
    std::string from = std::string(VX_DATA_DIR) + "/LEVELS";
    int seen = 0;
    for (const auto &e : std::filesystem::directory_iterator(from)) {
        std::string name = "LEVELS/" + e.path().filename().string();
        std::filesystem::copy_file(e.path(), name);
        snprintf(level_filename, sizeof level_filename, "%s", name.c_str());
        ASSERT_EQ(load_level(1000 + level_number_of_name(name.c_str()), 0), 1) << name;
        std::string before = read_bytes(name);
        ASSERT_EQ(save_level(1000), 1) << name;
        EXPECT_EQ(read_bytes(name), before) << name;
        seen++;
    }
    EXPECT_GE(seen, 5);
}

// ---------------------------------------------------------------------------
// Drawing at positions from files
// ---------------------------------------------------------------------------

class ClippedDrawing : public ::testing::Test {
protected:
    BITMAP *bmp = NULL, *sprite = NULL, *reference = NULL;
    void SetUp() override
    {
        bmp = create_bitmap_ex(8, 200, 100);
        reference = create_bitmap_ex(8, 200, 100);
        sprite = create_bitmap_ex(8, SHAPE_SIZE, SHAPE_SIZE);
        clear_bitmap(bmp);
        clear_bitmap(reference);
        clear_to_color(sprite, 7);
    }
    void TearDown() override
    {
        destroy_bitmap(bmp);
        destroy_bitmap(reference);
        destroy_bitmap(sprite);
    }
    int count(int col)
    {
        int n = 0;
        for (int y = 0; y < bmp->h; y++)
            for (int x = 0; x < bmp->w; x++)
                n += getpixel(bmp, x, y) == col;
        return n;
    }
};

TEST_F(ClippedDrawing, SpritesFarOffDrawNothingAndEdgesDrawTheirPart)
{
    const long long far[][2] = {
        { -2147483647, 10 }, { 2147483647, 10 }, { 10, INT_MIN }, { INT_MIN, INT_MIN },
        { -5000000000LL, 0 }, { 2147483647, 2147483647 }
    };
    const long long just_off[][2] = { { -20, 10 }, { 200, 10 }, { 10, 100 }, { 10, -20 } };
    for (const auto &p : far) {
        for (int flip : { DRAW_PLAIN, DRAW_H_FLIP, DRAW_V_FLIP, DRAW_VH_FLIP })
            draw_sprite_at(bmp, sprite, p[0], p[1], flip);
        draw_rotated_at(bmp, sprite, p[0], p[1], 40);
    }
    for (const auto &p : just_off)
        draw_sprite_at(bmp, sprite, p[0], p[1], DRAW_PLAIN);
    EXPECT_EQ(count(7), 0);
    draw_sprite_at(bmp, sprite, -19, -15, DRAW_PLAIN);
    EXPECT_EQ(count(7), 1 * 5);
    draw_sprite_at(bmp, sprite, 190, 95, DRAW_H_FLIP);
    EXPECT_EQ(count(7), 5 + 10 * 5);
}

// A line inside, or ending a little past the edge, keeps the library's own pixels.
TEST_F(ClippedDrawing, LinesNearTheBitmapDrawTheLibrarysPixels)
{
    const int lines[][4] = { { 0, 0, 199, 99 }, { 3, 90, 150, 7 }, { 10, 10, 10, 60 }, { 5, 5, 5, 5 },
                             { 190, 40, 2010, 130 }, { -37, -5, 120, 95 } };
    for (const auto &l : lines) {
        draw_line_at(bmp, l[0], l[1], l[2], l[3], 9);
        line(reference, l[0], l[1], l[2], l[3], 9);
    }
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++)
            ASSERT_EQ(getpixel(bmp, x, y), getpixel(reference, x, y)) << x << "," << y;
}

// A line billions of pixels long draws what shows of it, and only that.
TEST_F(ClippedDrawing, FarLinesDrawTheirVisiblePart)
{
    draw_line_at(bmp, 10, 10, 2000000010LL, 2000000010LL, 9);
    for (int i = 10; i < 100; i++)
        EXPECT_EQ(getpixel(bmp, i, i), 9) << i;
    EXPECT_EQ(count(9), 90);
    clear_bitmap(bmp);
    draw_line_at(bmp, -4000000000LL, 50, 4000000000LL, 50, 9);
    EXPECT_EQ(count(9), 200);
    clear_bitmap(bmp);
    draw_line_at(bmp, -4000000000LL, -50, 4000000000LL, -50, 9);
    draw_line_at(bmp, INT_MIN, INT_MIN, INT_MAX, INT_MIN, 9);
    EXPECT_EQ(count(9), 0);
}

TEST_F(ClippedDrawing, RectanglesCircleAndTextBeyondTheEdges)
{
    draw_rect_at(bmp, 5, 6, 3000000000LL, 3000000000LL, 9);    // top and left edges show
    EXPECT_EQ(count(9), (200 - 5) + (100 - 6) - 1);
    clear_bitmap(bmp);
    draw_rect_at(bmp, -3000000000LL, -3000000000LL, 3000000000LL, 3000000000LL, 9);
    EXPECT_EQ(count(9), 0);
    fill_rect_at(bmp, -3000000000LL, 90, 3000000000LL, 3000000000LL, 9);
    EXPECT_EQ(count(9), 200 * 10);
    clear_bitmap(bmp);
    fill_circle_at(bmp, INT_MIN, INT_MIN, 3, 9);
    fill_circle_at(bmp, 5000000000LL, 50, 3, 9);
    draw_text_centre_at(bmp, "far away", 4000000000LL, 50, 9);
    draw_text_centre_at(bmp, "far away", 100, INT_MIN, 9);
    EXPECT_EQ(count(9), 0);
    draw_text_centre_at(bmp, "near", 100, 50, 9);
    EXPECT_GT(count(9), 0);
}

// The quick masked sprites against the library's own routines: odd widths,
// every flip, positions across each edge of a clip rectangle, a background
// and sprite of varied colours with the mask colour among them.
void fill_pattern(BITMAP *b, unsigned seed, int zero_every)
{
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            seed = seed * 1103515245u + 12345u;
            b->line[y][x] = (seed >> 16) % zero_every == 0 ? 0 : (unsigned char)(seed >> 8);
        }
}

int same_pixels(BITMAP *a, BITMAP *b)
{
    for (int y = 0; y < a->h; y++)
        if (memcmp(a->line[y], b->line[y], a->w) != 0)
            return 0;
    return 1;
}

void draw_with_library(BITMAP *bmp, BITMAP *sprite, int x, int y, int flip)
{
    switch (flip) {
    case DRAW_H_FLIP: draw_sprite_h_flip(bmp, sprite, x, y); break;
    case DRAW_V_FLIP: draw_sprite_v_flip(bmp, sprite, x, y); break;
    case DRAW_VH_FLIP: draw_sprite_vh_flip(bmp, sprite, x, y); break;
    default: draw_sprite(bmp, sprite, x, y); break;
    }
}

TEST_F(ClippedDrawing, MaskedSpritesDrawTheLibrarysPixels)
{
    const int sizes[][2] = { { SHAPE_SIZE, SHAPE_SIZE }, { 1, 1 }, { 7, 3 }, { 8, 8 }, { 17, 9 },
                             { 32, 4 }, { 33, 21 }, { 64, 3 }, { 70, 5 } };
    BITMAP *background = create_bitmap_ex(8, bmp->w, bmp->h);
    fill_pattern(background, 77, 50);
    int mismatches = 0, drawn = 0;
    for (const auto &sz : sizes) {
        BITMAP *s = create_bitmap_ex(8, sz[0], sz[1]);
        fill_pattern(s, (unsigned)(sz[0] * 31 + sz[1]), 3);
        for (int clip = 0; clip < 2; clip++)
            for (int flip : { DRAW_PLAIN, DRAW_H_FLIP, DRAW_V_FLIP, DRAW_VH_FLIP })
                for (int y = -sz[1] - 1; y <= 102; y += 3)
                    for (int x = -sz[0] - 1; x <= 202; x += 5) {
                        blit(background, bmp, 0, 0, 0, 0, bmp->w, bmp->h);
                        blit(background, reference, 0, 0, 0, 0, bmp->w, bmp->h);
                        if (clip) {
                            set_clip_rect(bmp, 11, 7, 150, 80);
                            set_clip_rect(reference, 11, 7, 150, 80);
                        }
                        ASSERT_EQ(draw_masked_sprite(bmp, s, x, y, flip), 1);
                        draw_with_library(reference, s, x, y, flip);
                        set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);
                        set_clip_rect(reference, 0, 0, bmp->w - 1, bmp->h - 1);
                        mismatches += !same_pixels(bmp, reference);
                        drawn++;
                    }
        destroy_bitmap(s);
    }
    destroy_bitmap(background);
    EXPECT_EQ(mismatches, 0) << "of " << drawn;
}

// Upright at full size a turned sprite is the plain one, and a square one of
// even side turned by quarters has its pixels moved whole; other turns,
// sizes and shapes, and bitmaps that are not 8-bit memory bitmaps, go the
// library's way. Positions cross each edge of the bitmap and of a clip
// rectangle.
TEST_F(ClippedDrawing, UprightTurnedSpritesAreThePlainOnesAndOthersTheLibrarys)
{
    const int sizes[][2] = { { SHAPE_SIZE, SHAPE_SIZE }, { 8, 8 }, { 32, 32 }, { 21, 21 }, { 20, 12 } };
    int mismatches = 0;
    for (const auto &sz : sizes) {
        BITMAP *s = create_bitmap_ex(8, sz[0], sz[1]);
        fill_pattern(s, 5, 3);
        for (int clip = 0; clip < 2; clip++)
            for (int angle : { 0, 256, -256, 64, 128, 192, -64, 64 + 2560, 100 })
                for (fixed scale : { 0x10000, 0x18000 })
                    for (int y = -34; y <= 102; y += 6)
                        for (int x = -34; x <= 202; x += 9) {
                            fill_pattern(bmp, 9, 40);
                            blit(bmp, reference, 0, 0, 0, 0, bmp->w, bmp->h);
                            if (clip) {
                                set_clip_rect(bmp, 11, 7, 150, 80);
                                set_clip_rect(reference, 11, 7, 150, 80);
                            }
                            draw_rotated_scaled(bmp, s, x, y, angle, scale);
                            reference->vtable->pivot_scaled_sprite_flip(
                                reference, s, x * 0x10000 + (s->w * scale) / 2, y * 0x10000 + (s->h * scale) / 2,
                                s->w * 0x8000, s->h * 0x8000, itofix(angle_in_turn(angle)), scale, 0);
                            set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);
                            set_clip_rect(reference, 0, 0, bmp->w - 1, bmp->h - 1);
                            mismatches += !same_pixels(bmp, reference);
                        }
        destroy_bitmap(s);
    }
    EXPECT_EQ(mismatches, 0);
    BITMAP *deep = create_bitmap_ex(16, 40, 40);
    EXPECT_EQ(draw_masked_sprite(deep, sprite, 0, 0, DRAW_PLAIN), 0);
    EXPECT_EQ(draw_masked_sprite(bmp, NULL, 0, 0, DRAW_PLAIN), 0);
    destroy_bitmap(deep);
}

int box_inside(const int c[4], BITMAP *b)
{
    return c[0] >= 0 && c[2] >= 0 && c[1] >= 0 && c[3] >= 0 && c[0] < b->w && c[2] < b->w &&
           c[1] < b->h && c[3] < b->h;
}

// Boxes of every order of corners, degenerate and crossing each edge of a
// clip rectangle, in colours past a byte, against the library's rect and
// rectfill; with clipping off, or in another depth, the library draws them.
TEST_F(ClippedDrawing, BoxesAreTheLibrarysPixels)
{
    const int corners[][4] = { { 10, 10, 60, 30 }, { 60, 30, 10, 10 }, { 5, 40, 5, 40 }, { 0, 0, 199, 99 },
                               { -30, -5, 12, 8 }, { 190, 90, 260, 140 }, { 40, 20, 41, 70 },
                               { 150, 5, 100, 5 }, { -100000, 50, 100000, 51 }, { 30, 95, 20, 120 } };
    BITMAP *background = create_bitmap_ex(8, bmp->w, bmp->h);
    fill_pattern(background, 5, 9);
    int mismatches = 0;
    for (int clip = 0; clip < 3; clip++)
        for (const auto &c : corners)
            for (int col : { 7, 300, -2 })
                for (int filled = 0; filled < 2; filled++) {
                    if (clip == 2 && !box_inside(c, bmp))
                        continue;           // unclipped, the library would write past the bitmap
                    blit(background, bmp, 0, 0, 0, 0, bmp->w, bmp->h);
                    blit(background, reference, 0, 0, 0, 0, bmp->w, bmp->h);
                    if (clip == 1) {
                        set_clip_rect(bmp, 11, 7, 150, 80);
                        set_clip_rect(reference, 11, 7, 150, 80);
                    }
                    set_clip_state(bmp, clip != 2);
                    if (filled) {
                        fill_rect_at(bmp, c[0], c[1], c[2], c[3], col);
                        rectfill(reference, c[0], c[1], c[2], c[3], col);
                    } else {
                        draw_rect_at(bmp, c[0], c[1], c[2], c[3], col);
                        rect(reference, c[0], c[1], c[2], c[3], col);
                    }
                    set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);
                    set_clip_rect(reference, 0, 0, bmp->w - 1, bmp->h - 1);
                    set_clip_state(bmp, 1);
                    mismatches += !same_pixels(bmp, reference);
                }
    EXPECT_EQ(mismatches, 0);
    BITMAP *deep = create_bitmap_ex(16, 50, 50), *deep_ref = create_bitmap_ex(16, 50, 50);
    clear_to_color(deep, 3);
    clear_to_color(deep_ref, 3);
    draw_rect_at(deep, 5, 5, 30, 40, makecol16(200, 10, 10));
    fill_rect_at(deep, 8, 8, 20, 20, makecol16(10, 200, 10));
    rect(deep_ref, 5, 5, 30, 40, makecol16(200, 10, 10));
    rectfill(deep_ref, 8, 8, 20, 20, makecol16(10, 200, 10));
    for (int y = 0; y < deep->h; y++)
        EXPECT_EQ(memcmp(deep->line[y], deep_ref->line[y], deep->w * 2), 0) << y;
    destroy_bitmap(deep);
    destroy_bitmap(deep_ref);
    destroy_bitmap(background);
}

// ---------------------------------------------------------------------------
// Screen-sized copies
// ---------------------------------------------------------------------------


// The target is a window of a larger picture at an odd offset, so its rows
// start unaligned and any write past its edges shows in the picture around it.
class FrameCopies : public ::testing::Test {
protected:
    BITMAP *src = NULL, *background = NULL, *around = NULL, *around_ref = NULL, *dst = NULL, *ref = NULL;
    void SetUp() override
    {
        src = create_bitmap_ex(8, 301, 203);
        background = create_bitmap_ex(8, 280, 180);
        around = create_bitmap_ex(8, 280, 180);
        around_ref = create_bitmap_ex(8, 280, 180);
        fill_pattern(src, 3, 7);
        fill_pattern(background, 11, 5);
        dst = create_sub_bitmap(around, 7, 5, 251, 151);
        ref = create_sub_bitmap(around_ref, 7, 5, 251, 151);
    }
    void TearDown() override
    {
        destroy_bitmap(dst);
        destroy_bitmap(ref);
        destroy_bitmap(around);
        destroy_bitmap(around_ref);
        destroy_bitmap(background);
        destroy_bitmap(src);
    }
    void fresh_targets()
    {
        for (int y = 0; y < background->h; y++) {
            memcpy(around->line[y], background->line[y], background->w);
            memcpy(around_ref->line[y], background->line[y], background->w);
        }
    }
};

TEST_F(FrameCopies, RowsAreBlitsPixelsOverOddSizesOffsetsAndClips)
{
    const int widths[] = { 1, 15, 16, 17, 63, 64, 65, 80, 97, 251, 301 };
    const int places[][4] = {   // sx, sy, dx, dy
        { 0, 0, 0, 0 }, { 3, 1, 5, 2 }, { 50, 52, 0, 150 }, { 300, 202, 250, 150 }, { -4, -3, 6, 9 },
        { 10, 10, -7, -2 }, { 290, 190, 200, 100 }, { 0, 0, 251, 0 }, { 301, 0, 0, 0 },
    };
    const int clips[][4] = { { 0, 0, 250, 150 }, { 11, 7, 150, 80 }, { 0, 0, 0, 0 } };
    int mismatches = 0, copies = 0;
    for (const auto &c : clips)
        for (int clip_on = 0; clip_on < 2; clip_on++)
            for (const auto &p : places)
                for (int w : widths)
                    for (int h : { 1, 2, 40, 151 }) {
                        fresh_targets();
                        set_clip_rect(dst, c[0], c[1], c[2], c[3]);
                        set_clip_rect(ref, c[0], c[1], c[2], c[3]);
                        set_clip_state(dst, clip_on);
                        set_clip_state(ref, clip_on);
                        copy_frame_rect(src, dst, p[0], p[1], p[2], p[3], w, h);
                        blit(src, ref, p[0], p[1], p[2], p[3], w, h);
                        mismatches += !same_pixels(around, around_ref);
                        copies++;
                    }
    EXPECT_EQ(mismatches, 0) << "of " << copies;
}

// Another depth, and a picture copied onto itself or onto a window of itself
// (rows that overlap), are the library's to copy.
TEST_F(FrameCopies, OtherDepthsAndOverlappingPicturesAreBlitsPixels)
{
    BITMAP *deep = create_bitmap_ex(16, 120, 90), *deep_ref = create_bitmap_ex(16, 120, 90);
    clear_to_color(deep, 5);
    clear_to_color(deep_ref, 5);
    copy_frame_rect(src, deep, 3, 4, 5, 6, 100, 80);
    blit(src, deep_ref, 3, 4, 5, 6, 100, 80);
    for (int y = 0; y < deep->h; y++)
        ASSERT_EQ(memcmp(deep->line[y], deep_ref->line[y], deep->w * 2), 0) << y;
    for (int shift : { 1, -1 }) {
        fresh_targets();
        BITMAP *inner = create_sub_bitmap(around, 20, 10, 200, 150);
        BITMAP *inner_ref = create_sub_bitmap(around_ref, 20, 10, 200, 150);
        copy_frame_rect(around, around, 10, 10, 10 + 3 * shift, 10 + shift, 200, 120);
        blit(around_ref, around_ref, 10, 10, 10 + 3 * shift, 10 + shift, 200, 120);
        copy_frame_rect(inner, dst, 0, 0, 2, 1, 150, 100);
        blit(inner_ref, ref, 0, 0, 2, 1, 150, 100);
        EXPECT_TRUE(same_pixels(around, around_ref)) << shift;
        destroy_bitmap(inner);
        destroy_bitmap(inner_ref);
    }
    destroy_bitmap(deep);
    destroy_bitmap(deep_ref);
}

// A target that is not a memory bitmap, as the screen under X, is copied by
// its own driver's blit, once for the whole rectangle: the X driver tells
// the window system of it in one request.
int driver_blits;
void (*memory_blit)(BITMAP *, BITMAP *, int, int, int, int, int, int);
void counting_blit(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    driver_blits++;
    memory_blit(src, dst, sx, sy, dx, dy, w, h);
}

TEST_F(FrameCopies, ScreenLikeTargetsAreCopiedByTheirDriversBlit)
{
    GFX_VTABLE driver = *around->vtable;
    memory_blit = around->vtable->blit_from_memory;
    driver.blit_from_memory = counting_blit;
    GFX_VTABLE *memory_vtable = around->vtable;
    around->vtable = &driver;
    around->id |= BMP_ID_SYSTEM;
    fresh_targets();
    driver_blits = 0;
    copy_frame_rect(src, around, 5, 6, 7, 8, 203, 150);
    blit(src, around_ref, 5, 6, 7, 8, 203, 150);
    EXPECT_EQ(driver_blits, 1);
    EXPECT_TRUE(same_pixels(around, around_ref));
    around->id &= ~BMP_ID_SYSTEM;
    around->vtable = memory_vtable;
}

}  // namespace
