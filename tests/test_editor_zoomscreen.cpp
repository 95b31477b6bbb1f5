// test_editor_zoomscreen.cpp: Zoom Full Screen: the exit window, the selection drag, the panel rows, the block fills and the info box.
#include "tests/editor_test_util.h"

#include <cstdio>
#include <cstring>

namespace {

enum { SCREEN_COL = 33, MAP_COL = 44 };

// A memory screen of the given size with the editor's layout for it, the
// level pictures made, and the selection and modes at their start values.
class ZoomScreen : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_EQ(create_shape_bitmaps(), 1);
        ASSERT_EQ(create_render_bitmaps(), 1);
        memset(animation_table, 0, sizeof animation_table);
        use_screen(640, 480);
        paste_armed = paste_from_disk_armed = flood_fill_armed = 0;
        draw_item_type = 1;
        draw_item = 16;
        mouse_b = 0;
        mouse_x = mouse_y = 0;
    }
    void TearDown() override
    {
        mouse_b = 0;
        destroy_bitmap(screen);
        screen = NULL;
        destroy_render_bitmaps();
        destroy_shape_bitmaps();
        EditorTest::TearDown();
    }
    void use_screen(int w, int h)
    {
        destroy_bitmap(screen);
        screen = create_bitmap_ex(8, w, h);
        clear_to_color(screen, SCREEN_COL);
        set_editor_layout();
    }
    // The button held at (x, y), moved to (x2, y2), then released there.
    void drag(int x, int y, int x2, int y2)
    {
        mouse_x = x;
        mouse_y = y;
        mouse_b = 1;
        script_pointer({ { x2, y2, 1 }, { x2, y2, 0 } });
        zoom_screen_left_click(x, y);
    }
    // The right button pressed at (x, y) and let go once the screen has seen it.
    int leave_at(int x, int y, int view_x, int view_y)
    {
        mouse_x = x;
        mouse_y = y;
        mouse_b = 2;
        script_pointer({ { x, y, 2 }, { x, y, 0 } });
        return run_zoom_full_screen(view_x, view_y);
    }
};

int count_cells(int value)
{
    int n = 0;
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            n += blocks[x][y] == value;
    return n;
}

} // namespace

// ---------------------------------------------------------------------------
// The exit window and leaving
// ---------------------------------------------------------------------------

TEST_F(ZoomScreen, ExitWindowFollowsThePointerAndStaysOnTheGrid)
{
    struct { int w, h, mx, my, x, y, ww, wh; } cases[] = {
        { 640, 480, 0, 0, 0, 0, 32, 24 },
        { 640, 480, 75 * 4, 10 * 4 + 3, 68, 10, 32, 24 },   // column 75 leaves room for only 68
        { 640, 480, 399, 399, 68, 76, 32, 24 },              // the map's last pixel
        { 640, 480, 600, 300, 68, 75, 32, 24 },              // on the panel: the far column
        { 800, 600, 6 * 20, 6 * 80, 20, 70, 40, 30 },
        { 1024, 768, 699, 0, 49, 0, 51, 38 },
        { 640, 480, -5, -5, 0, 0, 32, 24 },                  // a pointer outside the window
    };
    for (auto &c : cases) {
        use_screen(c.w, c.h);
        int w, h, x, y;
        exit_window_size(&w, &h);
        exit_window_at(c.mx, c.my, &x, &y);
        EXPECT_EQ(w, c.ww);
        EXPECT_EQ(h, c.wh);
        EXPECT_EQ(x, c.x) << c.w << " pointer " << c.mx << "," << c.my;
        EXPECT_EQ(y, c.y) << c.w << " pointer " << c.mx << "," << c.my;
    }
}

TEST_F(ZoomScreen, LeavingWithTheRightButtonGivesTheExitWindow)
{
    struct { int view_x, view_y, mx, my, result; } cases[] = {
        { 75, 80, 10 * 4, 20 * 4, 20 * 100 + 10 },  // the pointer's cell
        { 75, 80, 500, 200, 50 * 100 + 68 },        // on the panel: as far right as it goes
    };
    for (auto &c : cases)
        EXPECT_EQ(leave_at(c.mx, c.my, c.view_x, c.view_y), c.result);
    // The title bar and the map were drawn.
    EXPECT_EQ(getpixel(screen, 639, 0), 13);
    EXPECT_NE(getpixel(screen, 1, 1), SCREEN_COL);
}

TEST_F(ZoomScreen, EnteringDisarmsEveryMode)
{
    paste_armed = paste_from_disk_armed = flood_fill_armed = 1;
    leave_at(500, 400, 0, 0);
    EXPECT_EQ(paste_armed + paste_from_disk_armed + flood_fill_armed, 0);
}

// What the map shows at the pointer: the exit window with no mode armed, the
// paste frame with a paste armed, and nothing with only the flood fill armed,
// whose click fills rather than moves the view. The panel rows are clicked on
// the screen (entering disarms them all), then the pointer rests on cell
// (30, 30) and the right button leaves there; the last pass's picture stays.
TEST_F(ZoomScreen, ThePointerShowsWhatALeftClickWouldDo)
{
    const int at = 30 * 4 + 1, flood_y = 60 + 12 * 16 + 5, paste_y = 60 + 12 * 10 + 5;
    struct { std::vector<int> rows; int exit_frame, paste_frame; const char *what; } cases[] = {
        { {}, 1, 0, "no mode armed" },
        { { flood_y }, 0, 0, "the flood fill armed" },
        { { paste_y }, 0, 1, "a paste armed" },
        { { paste_y, flood_y }, 0, 1, "a paste and the flood fill armed" },
    };
    for (auto &c : cases) {
        set_selection(0, 0, 2, 2);
        Script s;
        for (int y : c.rows) {
            s.push_back({ panel_x, y, 1 });
            s.push_back({ panel_x, y, 0 });
        }
        s.push_back({ at, at, 0 });
        s.push_back({ at, at, 2 });
        s.push_back({ at, at, 0 });
        script_pointer(s);
        run_zoom_full_screen(0, 0);
        stop_pointer_script();
        // The frames' left edges: the exit window's, 24 cells high in colour
        // 15; the paste frame's, two cells high (the selection's) in colour 10.
        int white = 0, green = 0;
        for (int y = 30 * 4; y < 54 * 4; y++) {
            white += getpixel(screen, 30 * 4, y) == 15;
            green += getpixel(screen, 30 * 4, y) == 10;
        }
        EXPECT_EQ(white, c.exit_frame ? 24 * 4 : 0) << c.what;
        EXPECT_EQ(green, c.paste_frame ? 2 * 4 : 0) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Dragging a selection
// ---------------------------------------------------------------------------

TEST_F(ZoomScreen, DraggingASelection)
{
    struct { int x, y, x2, y2; int rect[4]; const char *what; } cases[] = {
        { 20 * 4 + 1, 20 * 4 + 1, 20 * 4 + 2, 20 * 4 + 2, { 20, 20, 20, 20 }, "a click: nothing" },
        { 20 * 4, 20 * 4, 21 * 4, 21 * 4, { 20, 20, 22, 22 }, "to the next cell: two by two" },
        { 20 * 4, 20 * 4, 20 * 4, 25 * 4, { 20, 20, 21, 26 }, "straight down: one column" },
        { 20 * 4, 20 * 4, 29 * 4, 24 * 4, { 20, 20, 30, 25 }, "down and right" },
        { 20 * 4, 20 * 4, 10 * 4, 12 * 4, { 11, 13, 20, 20 }, "up and left: one cell short each way" },
        { 90 * 4, 95 * 4, 460, 470, { 90, 95, 100, 100 }, "past the map's edges" },
        { 20 * 4, 20 * 4, 25 * 4, 19 * 4, { 20, 20, 26, 20 }, "to the row above: no height" },
    };
    for (auto &c : cases) {
        drag(c.x, c.y, c.x2, c.y2);
        order_selection_rect();
        EXPECT_EQ(selection_rect[0], c.rect[0]) << c.what;
        EXPECT_EQ(selection_rect[1], c.rect[1]) << c.what;
        EXPECT_EQ(selection_rect[2], c.rect[2]) << c.what;
        EXPECT_EQ(selection_rect[3], c.rect[3]) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Block Fill and Block Frame
// ---------------------------------------------------------------------------

TEST_F(ZoomScreen, BlockFillAndFrame)
{
    struct { int rect[4]; int type; int fill_cells, frame_cells; const char *what; } cases[] = {
        { { 2, 3, 6, 6 }, 1, 12, 10, "4 x 3" },
        { { 6, 6, 2, 3 }, 1, 12, 10, "given back to front" },
        { { 5, 5, 6, 6 }, 1, 1, 1, "one cell" },
        { { 0, 0, 100, 100 }, 1, 10000, 396, "the whole level" },
        { { 5, 5, 9, 5 }, 1, 0, 0, "no height" },
        { { 5, 5, 5, 9 }, 1, 0, 0, "no width" },
        { { 2, 3, 6, 6 }, 3, 0, 0, "an enemy as the Draw Item" },
        { { -5, -5, 120, 2 }, 1, 200, 200, "hostile corners stay on the grid" },
    };
    for (auto &c : cases) {
        draw_item_type = c.type;
        memset(blocks, 0, sizeof blocks);
        set_selection(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        act_on_panel_row(14);
        EXPECT_EQ(count_cells(16), c.fill_cells) << "fill " << c.what;
        memset(blocks, 0, sizeof blocks);
        set_selection(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        act_on_panel_row(15);
        EXPECT_EQ(count_cells(16), c.frame_cells) << "frame " << c.what;
    }
    // The frame's cells are the border ones.
    draw_item_type = 1;
    memset(blocks, 0, sizeof blocks);
    set_selection(2, 3, 6, 6);
    block_frame_selection();
    EXPECT_EQ(blocks[2][3], 16);
    EXPECT_EQ(blocks[5][5], 16);
    EXPECT_EQ(blocks[3][4], 0);
    EXPECT_EQ(blocks[6][6], 0);
}

// ---------------------------------------------------------------------------
// The panel
// ---------------------------------------------------------------------------

TEST_F(ZoomScreen, PanelRowsUnderThePointer)
{
    int px = panel_x;       // 520 on a 640 x 480 screen
    EXPECT_EQ(px, 520);
    struct { int mx, my, row; } cases[] = {
        { px, 61, 0 }, { px, 60 + 12 * 4 + 5, 4 }, { px, 263, 16 },
        { px, 60, -1 }, { px, 264, -1 }, { px - 70, 120, -1 }, { px + 70, 120, -1 },
        { px - 69, 120, 5 }, { px + 69, 120, 5 },
    };
    for (auto &c : cases)
        EXPECT_EQ(panel_row_at(c.mx, c.my), c.row) << c.mx << "," << c.my;
}

TEST_F(ZoomScreen, PanelRowsToggleTheirModes)
{
    int col;
    EXPECT_STREQ(panel_row_label(4, &col), "Blocks On ");
    EXPECT_EQ(col, 10);
    act_on_panel_row(4);
    act_on_panel_row(7);
    EXPECT_EQ(selection_layers[0], 0);
    EXPECT_EQ(selection_layers[3], 0);
    EXPECT_STREQ(panel_row_label(4, &col), "Blocks Off");
    EXPECT_EQ(col, 9);
    EXPECT_STREQ(panel_row_label(7, &col), "Lifts Off");
    act_on_panel_row(4);
    EXPECT_EQ(selection_layers[0], 1);

    // The two pastes disarm each other; a failed load leaves both off.
    paste_from_disk_armed = 1;
    act_on_panel_row(10);
    EXPECT_EQ(paste_armed, 1);
    EXPECT_EQ(paste_from_disk_armed, 0);
    EXPECT_STREQ(panel_row_label(10, &col), "Paste Selection");
    EXPECT_EQ(col, 10);
    act_on_panel_row(12);
    EXPECT_EQ(paste_armed, 0);
    EXPECT_EQ(paste_from_disk_armed, 0);

    // The flood fill turns the Draw Item into the block of the same number.
    draw_item_type = 3;
    draw_item = 7;
    act_on_panel_row(16);
    EXPECT_EQ(flood_fill_armed, 1);
    EXPECT_EQ(draw_item_type, 1);
    EXPECT_EQ(draw_item, 7);
    EXPECT_STREQ(panel_row_label(16, &col), "Block Floodfill");
    EXPECT_EQ(col, 10);
    act_on_panel_row(16);
    EXPECT_EQ(flood_fill_armed, 0);

    // Rows without a control do nothing.
    for (int row : { -1, 0, 3, 8, 13, 17, 999 }) {
        EXPECT_EQ(panel_row_label(row, &col), nullptr) << row;
        act_on_panel_row(row);
    }
    EXPECT_EQ(selection_layers[0] + selection_layers[1] + selection_layers[2], 3);
}

TEST_F(ZoomScreen, AClickWithTheFloodFillArmedFillsFromItsCell)
{
    for (int x = 0; x < LEVEL_CELLS; x++)
        blocks[x][50] = 9;
    flood_fill_armed = 1;
    draw_item = 16;
    zoom_screen_left_click(10 * 4, 20 * 4);
    EXPECT_EQ(count_cells(16), 50 * 100);
    EXPECT_EQ(count_cells(9), 100);
    // At the map's last pixel the cell is 99, never 100.
    zoom_screen_left_click(399, 399);
    EXPECT_EQ(blocks[99][99], 16);
}

// ---------------------------------------------------------------------------
// Pasting while the button is held
// ---------------------------------------------------------------------------

// The selector of the selection files: always "held.sel".
int choose_held_sel(const char *, char *path, const char *, int size)
{
    snprintf(path, size, "held.sel");
    return 1;
}

// A paste row clicked, then the button held three passes on one cell, moved
// on to another and let go there, and one more click on that cell: one copy
// on the first cell and two on the second, for either paste.
TEST_F(ZoomScreen, HeldButtonPastesOncePerCellAndEachNewPressPastes)
{
    set_selection(10, 10, 12, 12);
    items[0][IT_TYPE] = ITEM_FREE_MAN;
    items[0][IT_X] = 10 * CELL_SIZE + 5;
    items[0][IT_Y] = 10 * CELL_SIZE + 5;
    selection_file_selector = choose_held_sel;
    save_selection();
    const int a = 50 * 4, b = 60 * 4, y = 50 * 4, row_y[] = { 60 + 12 * 10 + 5, 60 + 12 * 12 + 5 };
    for (int row_at : row_y) {
        SCOPED_TRACE(row_at);
        for (int i = 1; i < MAX_ITEMS; i++)
            items[i][IT_TYPE] = ITEM_FREE;
        script_pointer({ { panel_x, row_at, 1 }, { panel_x, row_at, 0 },
                         { a, y, 1 }, { a, y, 1 }, { a + 2, y + 2, 1 },
                         { b, y, 1 }, { b, y, 0 }, { b, y, 1 }, { b, y, 0 },
                         { b, y, 2 }, { b, y, 0 } });
        run_zoom_full_screen(0, 0);
        int on_a = 0, on_b = 0;
        for (int i = 1; i < MAX_ITEMS; i++) {
            if (items[i][IT_TYPE] == ITEM_FREE)
                continue;
            on_a += items[i][IT_X] / CELL_SIZE == 50;
            on_b += items[i][IT_X] / CELL_SIZE == 60;
        }
        EXPECT_EQ(on_a, 1);
        EXPECT_EQ(on_b, 2);
    }
    selection_file_selector = NULL;
    if (paste_preview)
        destroy_bitmap(paste_preview);
    paste_preview = NULL;
}

// ---------------------------------------------------------------------------
// The info box
// ---------------------------------------------------------------------------

TEST_F(ZoomScreen, InfoBoxCountsWhatLiesStrictlyInside)
{
    set_selection(10, 10, 20, 20);     // pixels 200..400 each way
    put_enemy(0, 3, 1);
    Ef[0][EF_X] = 300;
    Ef[0][EF_Y] = 300;
    put_enemy(1, 4, 2);
    Ef[1][EF_X] = 200;          // on the edge: outside
    Ef[1][EF_Y] = 300;
    put_enemy(2, 0, 3);         // a free row
    Ef[2][EF_X] = 300;
    Ef[2][EF_Y] = 300;
    put_item(0, ITEM_BONUS, 5);
    items[0][IT_X] = 201;
    items[0][IT_Y] = 399;
    put_item(1, ITEM_BONUS, 5);
    items[1][IT_X] = 400;
    items[1][IT_Y] = 300;
    lift l0 = {};
    l0.x1 = 250;
    l0.y1 = 250;
    lift l1 = {};
    l1.x1 = 100;
    l1.y1 = 250;
    lifts[0] = &l0;
    lifts[1] = &l1;
    num_lifts = 2;
    int e, i, l;
    count_selection_objects(&e, &i, &l);
    EXPECT_EQ(e, 1);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(l, 1);
    num_lifts = 30;             // a hostile count reads no further than the table
    count_selection_objects(&e, &i, &l);
    EXPECT_EQ(l, 1);
    lifts[0] = lifts[1] = NULL;
    num_lifts = 0;

    draw_selection_info();
    EXPECT_EQ(getpixel(screen, panel_x - 70, 40), 14);
    EXPECT_EQ(getpixel(screen, panel_x + 70, 102), 14);
}
