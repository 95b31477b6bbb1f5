// test_editor_startup.cpp: the editor's start-up: command line, configured size, resources, exit code.
#include "tests/editor_test_util.h"

#include <filesystem>

// Each test gets an 8-bit 640 x 480 memory bitmap as the screen; TearDown calls release_editor
// before destroying that bitmap, then sets screen back to NULL.
class EditorStartup : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        screen = create_bitmap_ex(8, 640, 480);
        clear_bitmap(screen);
    }
    void TearDown() override
    {
        release_editor();
        destroy_bitmap(screen);
        screen = NULL;
        EditorTest::TearDown();
    }
    // Copies a data file from VX_DATA_DIR into the working directory under the same name; with
    // default options std::filesystem::copy_file throws if that name already exists.
    void copy_data(const char *name)
    {
        std::filesystem::copy_file(std::string(VX_DATA_DIR) + "/" + name, name);
    }
};

// A nonzero code comes back only when chose is 1, a level was given at start-up, and the loaded
// level lies in 1 to 254; 0, negatives, 255 and 999 all give 0.
TEST(EditorExitCode, OnlyALevelTheGameCanTakeIsHandedBack)
{
    struct { int chose, argument, level, code; } cases[] = {
        { 0, 5, 5, 0 },         // quit without "Save and Quit"
        { 1, 5, 5, 5 },
        { 1, 5, 7, 7 },         // another level loaded later
        { 1, 0, 5, 0 },         // started without a level
        { 1, 5, 254, 254 },
        { 1, 5, 255, 0 },       // 255 would read as a failed start-up
        { 1, 5, 999, 0 },
        { 1, 5, 0, 0 },
        { 1, 5, -3, 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(editor_exit_code(c.chose, c.argument, c.level), c.code)
            << c.chose << " " << c.argument << " " << c.level;
}

// Only a single argument whose value lies in 1 to 999 is taken; zero, negatives, words, text too
// long for an int and a second argument all give 0.
TEST(EditorCommandLine, OneArgumentInOneToNineHundredNinetyNine)
{
    struct { std::vector<const char *> args; int level; } cases[] = {
        { { "vxedit" }, 0 },
        { { "vxedit", "5" }, 5 },
        { { "vxedit", "999" }, 999 },
        { { "vxedit", "1000" }, 0 },
        { { "vxedit", "0" }, 0 },
        { { "vxedit", "-4" }, 0 },
        { { "vxedit", "abc" }, 0 },
        { { "vxedit", "99999999999999" }, 0 },
        { { "vxedit", "5", "6" }, 0 },
    };
    for (auto &c : cases) {
        // The literals are gathered as char * pointers to match the argc/argv form the function
        // takes.
        std::vector<char *> argv;
        for (const char *a : c.args)
            argv.push_back(const_cast<char *>(a));
        EXPECT_EQ(editor_level_argument((int)argv.size(), argv.data()), c.level)
            << (c.args.size() > 1 ? c.args[1] : "(none)");
    }
}

// Only the pairs 800 x 600 and 1024 x 768 are taken; an empty file, mixed pairs such as 800 x 768,
// and out-of-range or non-numeric values all leave 640 x 480.
TEST_F(EditorStartup, ConfiguredSizeIsOneOfTheThreeTheMenuOffers)
{
    struct { const char *text; int w, h; } cases[] = {
        { "", 640, 480 },
        { "[LEVEL_EDITOR]\nlsx = 800\nlsy = 600\n", 800, 600 },
        { "[LEVEL_EDITOR]\nlsx = 1024\nlsy = 768\n", 1024, 768 },
        { "[LEVEL_EDITOR]\nlsx = 640\nlsy = 400\n", 640, 480 },
        { "[LEVEL_EDITOR]\nlsx = 800\nlsy = 768\n", 640, 480 },
        { "[LEVEL_EDITOR]\nlsx = -1\nlsy = 99999999999\n", 640, 480 },
        { "[LEVEL_EDITOR]\nlsx = wide\n", 640, 480 },
    };
    for (const auto &c : cases) {
        // The file is rewritten and reloaded for each case, so values from the previous case
        // cannot carry over.
        write_bytes("vorbix.cfg", c.text);
        set_config_file("vorbix.cfg");
        int w = 0, h = 0;
        configured_editor_size(&w, &h);
        EXPECT_EQ(w, c.w) << c.text;
        EXPECT_EQ(h, c.h) << c.text;
    }
}

TEST_F(EditorStartup, PreparesLayoutWindowsAndAnEmptyLevel)
{
    copy_data(sprit_filename);
    copy_data("QTF.VX");
    // Stray records are placed before the call, enemy word 25 among them, so the checks below show
    // that prepare_editor clears items, enemies and blocks.
    items[3][IT_TYPE] = ITEM_BONUS;
    Ei[7][EI_TYPE] = 4;
    Ei[7][25] = 9;          // past the words a level clears
    blocks[10][10] = 200;

    ASSERT_EQ(prepare_editor(), 1);
    EXPECT_EQ(zoom_scale, 4);
    // On a 640-wide screen the status and selection windows sit at 640 - 340 = 300.
    EXPECT_EQ(panel_x, 520);
    EXPECT_EQ(status_window_x, 300);
    EXPECT_EQ(selection_window_x, 300);
    EXPECT_EQ(block_rows, block_rows_max);
    EXPECT_GT(block_list_count, 0);
    ASSERT_NE(lift_preview, nullptr);
    EXPECT_EQ(lift_preview->w, 100);
    EXPECT_NE(status_window_bitmap, nullptr);
    EXPECT_NE(selection_window_bitmap, nullptr);
    EXPECT_EQ(gui_fg_color, 9);
    EXPECT_GT(template_kind(0), 0);
    EXPECT_STREQ(menu_text[EDIT_MENU][16], "Quit Level Editor");
    EXPECT_EQ(items[3][IT_TYPE], 0);
    EXPECT_EQ(Ei[7][EI_TYPE], 0);
    EXPECT_EQ(Ei[7][25], 0);
    EXPECT_EQ(blocks[10][10], 0);
}

// The first call runs without the shapes file and fails with its message; once that file is
// copied, a missing "QTF.VX" only posts messages and leaves template 0 with kind 0.
TEST_F(EditorStartup, MissingShapesFailAndMissingTemplatesDoNot)
{
    ASSERT_EQ(prepare_editor(), 0);
    EXPECT_STREQ(last_message, "Error loading sprit file...Exiting");

    copy_data(sprit_filename);
    // message_count is reset so that the count covers only the second call.
    message_count = 0;
    ASSERT_EQ(prepare_editor(), 1);     // no "QTF.VX": its messages, then on
    EXPECT_GE(message_count, 1);
    EXPECT_EQ(template_kind(0), 0);
}

TEST_F(EditorStartup, LayoutFollowsTheScreen)
{
    // For screens 640, 800 and 1024 wide, the windows go to 300, 460 and 684.
    struct { int w, h, scale, panel; } cases[] = {
        { 640, 480, 4, 520 }, { 800, 600, 6, 700 }, { 1024, 768, 7, 862 },
    };
    for (const auto &c : cases) {
        destroy_bitmap(screen);
        screen = create_bitmap_ex(8, c.w, c.h);
        set_editor_layout();
        EXPECT_EQ(zoom_scale, c.scale);
        EXPECT_EQ(panel_x, c.panel);
        EXPECT_EQ(status_window_x, c.w - 340);
        EXPECT_EQ(selection_window_x, c.w - 340);
    }
}
