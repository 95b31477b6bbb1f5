// test_editor_popup.cpp: the editor's menu texts, type names, and the pop-up menu's anchoring and drawing.
#include "tests/editor_test_util.h"

#include <cstring>
#include <string>

namespace {

// Background colour of the test screen, so pixels that a drawing left alone can be counted.
enum { SCREEN_COL = 33 };

// Fixture that wipes the menu and name tables before init_names_and_menus, so each test sees only
// what that call writes, and gives each test its own 8-bit 640x480 screen filled with SCREEN_COL,
// with text mode 0.
class EditorPopup : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        memset(menu_text, 0, sizeof menu_text);
        memset(item_type_names, 0, sizeof item_type_names);
        memset(enemy_type_names, 0, sizeof enemy_type_names);
        init_names_and_menus();
        screen = create_bitmap_ex(8, 640, 480);
        clear_to_color(screen, SCREEN_COL);
        // The previous text mode is kept so TearDown can put it back.
        old_mode = text_mode(0);
    }
    void TearDown() override
    {
        text_mode(old_mode);
        destroy_bitmap(screen);
        // Nulled after destroying so that no later test draws to a freed bitmap.
        screen = NULL;
        EditorTest::TearDown();
    }
    int old_mode = 0;
};

// ---------------------------------------------------------------------------
// Name tables and menu texts
// ---------------------------------------------------------------------------

TEST_F(EditorPopup, ItemTypeNames)
{
    // Types 0 to 15 have names except 13, which is empty; any type out of range, negative or huge,
    // gives an empty string.
    struct { int type; const char *name; } cases[] = {
        { 0, "item_empty" }, { 1, "Door" }, { 2, "Bonus" }, { 3, "Exit" }, { 4, "Key" },
        { 5, "Start" }, { 6, "Free Man" }, { 7, "Mine" }, { 8, "Bomb" }, { 9, "undefined" },
        { 10, "Message" }, { 11, "Rocket" }, { 12, "Warp" }, { 13, "" }, { 14, "Switch" },
        { 15, "Rezurizo" }, { 16, "" }, { -1, "" }, { 98, "" }, { 99, "" }, { 100000, "" },
    };
    for (auto &c : cases) {
        EXPECT_STREQ(item_type_name(c.type), c.name) << c.type;
        // The raw table is read only for indices inside it; outside it only the accessor is
        // checked.
        if (c.type >= 0 && c.type < ITEM_NAME_TYPES) {
            EXPECT_STREQ(item_type_names[c.type], c.name);
        }
    }
}

TEST_F(EditorPopup, EnemyTypeNames)
{
    // Type 7's name keeps its trailing space, and types 5, 10 and those past 12 are empty.
    struct { int type; const char *name; } cases[] = {
        { 0, "<empty>" }, { 1, "FOLLOWER no walls, grav" }, { 2, "FOLLOWER with walls, grav" },
        { 3, "ZodoRazur" }, { 4, "Bouncer" }, { 5, "" }, { 6, "Cannon" }, { 7, "VovEvide " },
        { 8, "DizeVar" }, { 9, "Cloner" }, { 10, "" }, { 11, "Block Walker" }, { 12, "Flapper" },
        { 13, "" }, { 99, "" }, { -1, "" }, { -100000, "" },
    };
    for (auto &c : cases) {
        EXPECT_STREQ(enemy_type_name(c.type), c.name) << c.type;
        if (c.type >= 0 && c.type < ENEMY_NAME_TYPES) {
            EXPECT_STREQ(enemy_type_names[c.type][0], c.name);
        }
    }
    // Only slot 0 of each enemy type is filled; every other slot stays empty.
    for (int t = 0; t < ENEMY_NAME_TYPES; t++)
        for (int s = 1; s < ENEMY_NAME_SLOTS; s++)
            EXPECT_STREQ(enemy_type_names[t][s], "");
}

TEST_F(EditorPopup, EditMenuTexts)
{
    // Seventeen visible lines plus the closing end marker, which menu_line_count does not count.
    const char *lines[] = {
        "Level Editor Pop-Up Menu", "------------------------", "Copy ---", "View ---",
        "Delete ---", "------------------------", "Zoom Full Screen", "Show Status Window",
        "Show Selection Window", "640x480", "800x600", "1024x768", "Load Level", "Save Level",
        "Save and Quit", "Help Screens", "Quit Level Editor", "end",
    };
    for (int i = 0; i < 18; i++)
        EXPECT_STREQ(menu_text[EDIT_MENU][i], lines[i]) << i;
    EXPECT_EQ(menu_line_count(EDIT_MENU), 17);
}

TEST_F(EditorPopup, StepMenuTexts)
{
    const char *lines[] = {
        "Step Pop-Up Menu", "----------------", "Cancel", "Move Step", "Delete Step",
        "Insert Step", "end",
    };
    for (int i = 0; i < 7; i++)
        EXPECT_STREQ(menu_text[STEP_MENU][i], lines[i]) << i;
    EXPECT_EQ(menu_line_count(STEP_MENU), 6);
}

TEST_F(EditorPopup, MenuLineCountStopsAtEndOrTheTable)
{
    EXPECT_EQ(menu_line_count(0), EDITOR_MENU_LINES);     // no "end" at all
    set_menu_line(0, 3, "end");
    EXPECT_EQ(menu_line_count(0), 3);
    EXPECT_EQ(menu_line_count(-1), 0);
    EXPECT_EQ(menu_line_count(EDITOR_MENUS), 0);
}

TEST_F(EditorPopup, MenuLinesAreCutToFit)
{
    // A 200-character line is cut to EDITOR_MENU_LINE_SIZE - 1 characters, leaving room for the
    // terminator and the next line untouched; out-of-range lines or menus are ignored, and NULL
    // stores an empty line.
    std::string long_line(200, 'x');
    set_menu_line(EDIT_MENU, 2, long_line.c_str());
    EXPECT_EQ(strlen(menu_text[EDIT_MENU][2]), (size_t)EDITOR_MENU_LINE_SIZE - 1);
    EXPECT_STREQ(menu_text[EDIT_MENU][3], "View ---");
    set_menu_line(EDIT_MENU, EDITOR_MENU_LINES, "nowhere");   // ignored
    set_menu_line(EDITOR_MENUS, 0, "nowhere");
    set_menu_line(EDIT_MENU, 4, NULL);
    EXPECT_STREQ(menu_text[EDIT_MENU][4], "");
}

// ---------------------------------------------------------------------------
// Anchoring
// ---------------------------------------------------------------------------

TEST_F(EditorPopup, MenuStaysInsideTheScreenSides)
{
    // The menu reaches 100 pixels each side of x, so x is held between 100 and width - 100: at
    // width 640 a pointer at 30 gives 100 and one at 630 gives 540; at 1024 a pointer at 1000
    // gives 924. The top is always 20 above the pointer.
    struct { int w, mx, x; } cases[] = {
        { 640, 30, 100 }, { 640, 0, 100 }, { 640, 99, 100 }, { 640, 100, 100 }, { 640, 101, 101 },
        { 640, 320, 320 }, { 640, 540, 540 }, { 640, 541, 540 }, { 640, 630, 540 },
        { 640, 639, 540 }, { 1024, 1000, 924 }, { 800, 700, 700 }, { 800, 701, 700 },
    };
    for (auto &c : cases) {
        popup_anchor a = anchor_pop_up_menu(EDIT_MENU, c.mx, 100, c.w, 480);
        EXPECT_EQ(a.x, c.x) << c.w << " " << c.mx;
        EXPECT_EQ(a.y, 80);
        EXPECT_EQ(a.upward, 0);
    }
}

TEST_F(EditorPopup, MenuOpensUpwardNearTheBottom)
{
    // The top is always 20 above the pointer and the bottom 12 below it, capped at the screen
    // height, so 475 gives 480, not 487. At height 480 the edit menu opens upward once its top
    // passes 320 and the step menu once it passes 420; menu 3 never does.
    struct { int n, my, h, upward, bottom; } cases[] = {
        { EDIT_MENU, 400, 480, 1, 412 },
        { EDIT_MENU, 340, 480, 0, 352 },    // y 320 is not beyond 320
        { EDIT_MENU, 341, 480, 1, 353 },
        { EDIT_MENU, 475, 480, 1, 480 },    // the bottom stays on the screen
        { EDIT_MENU, 460, 600, 0, 472 },
        { STEP_MENU, 400, 480, 0, 412 },
        { STEP_MENU, 440, 480, 0, 452 },
        { STEP_MENU, 441, 480, 1, 453 },
        { STEP_MENU, 479, 480, 1, 480 },
        { 3, 479, 480, 0, 480 },            // other menus always open downward
    };
    for (auto &c : cases) {
        popup_anchor a = anchor_pop_up_menu(c.n, 320, c.my, 640, c.h);
        EXPECT_EQ(a.upward, c.upward) << c.n << " " << c.my;
        EXPECT_EQ(a.bottom, c.bottom) << c.n << " " << c.my;
        EXPECT_EQ(a.y, c.my - 20);
    }
}

TEST_F(EditorPopup, LinePositions)
{
    // Downward, line i sits 8 i below the top; upward, it sits 8 i above the bottom, so the title
    // becomes the lowest line.
    popup_anchor down = anchor_pop_up_menu(EDIT_MENU, 320, 100, 640, 480);
    popup_anchor up = anchor_pop_up_menu(EDIT_MENU, 320, 400, 640, 480);
    EXPECT_EQ(down.count, 17);
    for (int i = 0; i < 17; i++) {
        EXPECT_EQ(pop_up_line_y(&down, i), 80 + 8 * i);
        EXPECT_EQ(pop_up_line_y(&up, i), 412 - 8 * i);
    }
}

// ---------------------------------------------------------------------------
// The line under the pointer
// ---------------------------------------------------------------------------

TEST_F(EditorPopup, HighlightDownward)
{
    // Opened at (320, 100), the menu spans x 221 to 419 and y 81 to 215; inside it the line is the
    // distance below the top over 8, so y 133 gives 53 / 8 = 6. The top edge, anything past the
    // last line and anything beside the menu answer 2, the line under the opening point.
    popup_anchor a = anchor_pop_up_menu(EDIT_MENU, 320, 100, 640, 480);   // x 320, y 80
    struct { int mx, my, line; } cases[] = {
        { 320, 100, 2 },    // where it opened: the Copy line
        { 320, 81, 0 },     // the title
        { 320, 88, 1 },     // a rule line
        { 320, 133, 6 },
        { 320, 80 + 8 * 17 - 1, 16 },
        { 320, 80, 2 },     // on the top edge: on no line
        { 320, 80 + 8 * 17, 2 },
        { 221, 130, 6 }, { 220, 130, 2 }, { 419, 130, 6 }, { 420, 130, 2 },
        { 10, 100, 2 },
    };
    for (auto &c : cases)
        EXPECT_EQ(pop_up_highlight(&a, c.mx, c.my), c.line) << c.mx << "," << c.my;
}

TEST_F(EditorPopup, HighlightUpward)
{
    popup_anchor a = anchor_pop_up_menu(EDIT_MENU, 320, 400, 640, 480);   // bottom 412
    ASSERT_EQ(a.upward, 1);
    struct { int mx, my, line; } cases[] = {
        { 320, 400, 2 },
        { 320, 411, 1 },
        { 320, 405, 1 },
        { 320, 404, 2 },
        { 320, 412 - 8 * 17 + 1, 17 },
        { 320, 412, 2 },
        { 320, 412 - 8 * 17, 2 },
        { 220, 400, 2 }, { 420, 400, 2 },
    };
    for (auto &c : cases)
        EXPECT_EQ(pop_up_highlight(&a, c.mx, c.my), c.line) << c.mx << "," << c.my;
}

TEST_F(EditorPopup, StepMenuHighlight)
{
    popup_anchor a = anchor_pop_up_menu(STEP_MENU, 50, 200, 640, 480);     // x 100, y 180
    EXPECT_EQ(a.count, 6);
    EXPECT_EQ(pop_up_highlight(&a, 50, 200), 2);     // Cancel
    EXPECT_EQ(pop_up_highlight(&a, 150, 205), 3);
    EXPECT_EQ(pop_up_highlight(&a, 150, 227), 5);
    EXPECT_EQ(pop_up_highlight(&a, 150, 228), 2);
    EXPECT_EQ(pop_up_highlight(&a, 0, 205), 2);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

TEST_F(EditorPopup, DownwardMenuColours)
{
    popup_anchor a = anchor_pop_up_menu(STEP_MENU, 320, 100, 640, 480);    // y 80
    draw_pop_up_menu(screen, STEP_MENU, &a, 4);
    EXPECT_GT(count_colour(screen, 9, 220, 80, 419, 87), 0);       // title
    EXPECT_EQ(count_colour(screen, 105, 220, 80, 419, 87), 0);
    EXPECT_GT(count_colour(screen, 105, 220, 96, 419, 103), 0);    // Cancel
    EXPECT_EQ(count_colour(screen, 9, 220, 96, 419, 103), 0);
    EXPECT_GT(count_colour(screen, 9, 220, 112, 419, 119), 0);     // the highlight
    EXPECT_EQ(count_colour(screen, 105, 220, 112, 419, 119), 0);
    EXPECT_GT(count_colour(screen, 105, 220, 120, 419, 127), 0);   // the last line
    EXPECT_EQ(count_colour(screen, SCREEN_COL, 0, 128, 639, 479), 640 * 352);  // no "end"
    EXPECT_EQ(count_colour(screen, SCREEN_COL, 0, 0, 639, 79), 640 * 80);
}

TEST_F(EditorPopup, UpwardMenuHasItsTitleAtTheBottom)
{
    // Upward from bottom 412: the title fills 412 to 419, a rule line sits above it, the
    // highlighted Copy is at 396 to 403 and the last line at 284; the screen stays clear above 284
    // and from 420 down.
    popup_anchor a = anchor_pop_up_menu(EDIT_MENU, 320, 400, 640, 480);    // bottom 412
    draw_pop_up_menu(screen, EDIT_MENU, &a, 2);
    EXPECT_GT(count_colour(screen, 9, 220, 412, 419, 419), 0);     // title
    EXPECT_EQ(count_colour(screen, 105, 220, 412, 419, 419), 0);
    EXPECT_GT(count_colour(screen, 105, 220, 404, 419, 411), 0);   // a rule line
    EXPECT_GT(count_colour(screen, 9, 220, 396, 419, 403), 0);     // Copy, highlighted
    EXPECT_GT(count_colour(screen, 105, 220, 284, 419, 291), 0);   // Quit Level Editor
    EXPECT_EQ(count_colour(screen, SCREEN_COL, 0, 0, 639, 283), 640 * 284);
    EXPECT_EQ(count_colour(screen, SCREEN_COL, 0, 420, 639, 479), 640 * 60);
}

TEST_F(EditorPopup, ReleasedAtOnceLeftOfTheMenuAnswersTwo)
{
    // With the buttons already up, run_pop_up_menu draws the menu once and returns 2 at once; a
    // pointer off the menu, and a menu number outside the table, both give 2.
    struct { int n, mx, my; } cases[] = {
        { EDIT_MENU, 10, 100 }, { STEP_MENU, 10, 100 }, { EDIT_MENU, 10, 470 }, { STEP_MENU, 630, 470 },
    };
    for (auto &c : cases) {
        clear_to_color(screen, SCREEN_COL);
        mouse_x = c.mx;
        mouse_y = c.my;
        mouse_b = 0;
        EXPECT_EQ(run_pop_up_menu(c.n), 2);
        EXPECT_GT(count_colour(screen, 9, 0, 0, 639, 479), 0);     // it was drawn once
    }
    EXPECT_EQ(run_pop_up_menu(-1), 2);
    EXPECT_EQ(run_pop_up_menu(EDITOR_MENUS), 2);
}

TEST_F(EditorPopup, ReleasedAtOnceOverTheMenuAnswersTheLineThere)
{
    // The pointer opens the menu two lines below its title, either way up.
    struct { int n, mx, my; } cases[] = {
        { EDIT_MENU, 320, 100 }, { EDIT_MENU, 320, 400 }, { STEP_MENU, 320, 450 },
    };
    for (auto &c : cases) {
        mouse_x = c.mx;
        mouse_y = c.my;
        mouse_b = 0;
        EXPECT_EQ(run_pop_up_menu(c.n), 2) << c.n << " " << c.my;
    }
}

} // namespace
