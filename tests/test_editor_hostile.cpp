// test_editor_hostile.cpp: levels with numbers near the int limits through the editor's picture, info boxes and Save Level.
#include "tests/editor_test_util.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

class EditorHostile : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        screen = create_bitmap_ex(8, 640, 480);
        clear_bitmap(screen);
        ASSERT_EQ(create_shape_bitmaps(), 1);
        ASSERT_EQ(create_render_bitmaps(), 1);
        ASSERT_EQ(chdir(VX_DATA_DIR), 0);
        int shapes = load_sprit_file();
        ASSERT_EQ(chdir(dir.c_str()), 0);
        ASSERT_EQ(shapes, 1);
        zoom_scale = 4;
    }
    void TearDown() override
    {
        destroy_render_bitmaps();
        destroy_shape_bitmaps();
        destroy_bitmap(screen);
        screen = NULL;
        EditorTest::TearDown();
    }
};

// Each level opens as the editor opens one, shows its picture, view and info
// boxes, and saves to a file that reads back to the same items and lifts.
TEST_F(EditorHostile, ReproducerLevelsDrawSaveAndReadBack)
{
    int seen = 0;
    for (const auto &e : std::filesystem::directory_iterator(VX_REPRO_DIR "/level")) {
        SCOPED_TRACE(e.path().string());
        std::filesystem::copy_file(e.path(), "LEVELS/LEVEL100.VXL",
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(load_level(100, 0), 1);
        level_header[HDR_ITEM_COUNT] = sort_items();
        level_header[HDR_ENEMY_COUNT] = sort_enemies();
        redraw_level();
        center_view_on_start();
        draw_edit_view();
        for (int i = 0; i < level_header[HDR_ITEM_COUNT]; i++)
            draw_info_box(10, 10, 7, 2, i);
        for (int e2 = 0; e2 < level_header[HDR_ENEMY_COUNT]; e2++)
            draw_info_box(10, 10, 7, 3, e2);
        for (int l = 0; l < num_lifts; l++)
            draw_info_box(10, 10, 7, 4, l);

        static int saved_items[MAX_ITEMS][ITEM_WORDS];
        memcpy(saved_items, items, sizeof items);
        int saved_lifts = num_lifts;
        ASSERT_EQ(save_level(100), 1);
        ASSERT_EQ(load_level(100, 0), 1);
        EXPECT_EQ(memcmp(saved_items, items, sizeof items), 0);
        EXPECT_EQ(num_lifts, saved_lifts);
        seen++;
    }
    EXPECT_GE(seen, 7);
}

// A lift step two billion pixels away: the route is drawn up to the picture's
// edge, along the line toward it.
TEST_F(EditorHostile, FarLiftRouteIsDrawnToThePicturesEdge)
{
    std::filesystem::copy_file(VX_REPRO_DIR "/level/lift-step-2e9.VXL", "LEVELS/LEVEL100.VXL");
    ASSERT_EQ(load_level(100, 0), 1);
    redraw_level();
    int route_colour = lifts[0]->col + 128;
    int at_edge = 0;
    for (int k = 0; k < LEVEL_PIXELS; k++)
        at_edge += getpixel(level_bitmap, LEVEL_PIXELS - 1, k) == route_colour ||
                   getpixel(level_bitmap, k, LEVEL_PIXELS - 1) == route_colour;
    EXPECT_GE(at_edge, 1);
}

// A selection file's words come in within the bounds of a level's; lift
// sizes stay as read. Its picture and a paste of it draw within bounds too.
TEST_F(EditorHostile, SelectionFileWordsAreKeptWithinBounds)
{
    ASSERT_EQ(read_selection_file(VX_REPRO_DIR "/selection/positions-int-limits.sel"), 1);
    const int L = STORED_WORD_LIMIT;
    EXPECT_EQ(disk_items[0][IT_X], -L);
    EXPECT_EQ(disk_items[0][7], L);
    EXPECT_EQ(disk_Ei[0][3], L);
    EXPECT_EQ(disk_Ef[0][0], (float)-L);
    EXPECT_EQ(disk_lifts[0][0], INT_MAX);
    EXPECT_EQ(disk_lifts[0][2], L);
    EXPECT_EQ(disk_lift_steps[0][0][0], L);
    EXPECT_EQ(disk_lift_steps[0][1][0], -L);
    draw_paste_preview();
    paste_from_disk(10, 10);
    redraw_level();
    for (int l = 0; l < num_lifts; l++)
        draw_info_box(10, 10, 7, 4, l);
}

}  // namespace
