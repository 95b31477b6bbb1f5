// editor_test_util.h: the editor tests' fixture and helpers: empty tables, records, template files.
#ifndef VX_EDITOR_TEST_UTIL_H
#define VX_EDITOR_TEST_UTIL_H

#include "editor/editor.h"
#include "tests/test_util.h"

#include <initializer_list>
#include <string>
#include <vector>

// A scratch folder with the level model, the templates and the count tables
// all empty (every enemy word too, not only the ten a level clears).
class EditorTest : public ScratchFolder {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Item i of the given type and shape, its other words marked with `mark` so
// the record can be found again; a text when one is given.
void put_item(int i, int type, int shape, int mark = 0, const char *text = NULL);
// Enemy row e of the given type, every other word of both halves derived from `mark`.
void put_enemy(int e, int type, int mark);
int enemy_word_mark(int mark, int w);
float enemy_float_mark(int mark, int w);

// The values a whole template file made by qtf_file_lines holds.
float qtf_test_float(int t, int w);
int qtf_test_int(int t, int w);
std::string qtf_test_text(int t, int l);
// The 6,800 lines of a template file with a different value everywhere.
std::vector<std::string> qtf_file_lines();

// The Zoom Full Screen's selection, x2 and y2 exclusive (EditorTest::SetUp
// puts it back at 10, 10, 40, 30 with every layer switched on).
void set_selection(int x1, int y1, int x2, int y2);

// A scripted mouse and keyboard: each read of the pointer takes the next
// step (position, buttons, the one key held in that step, the characters
// typed and the key code pressed as it is taken); after the last step the
// mouse and keys stay as they are. The script ends with the test
// (EditorTest::TearDown) or with stop_pointer_script, which lets the key go.
struct PointerStep {
    int x, y, b;
    int key = 0;                // an Allegro KEY_* held during this step; 0 none
    const char *typed = nullptr;    // characters put in the key buffer
    int press = 0;              // a key code (scancode << 8 | ascii) put in the key buffer
};
void script_pointer(const std::vector<PointerStep> &steps);
void stop_pointer_script();

// Scripts for the pickers on the 640 x 480 zoom map (4 pixels a block).
typedef std::vector<PointerStep> Script;
int map_px(int b);                      // a pixel inside block b's cell
Script pick_script(int bx, int by);     // a block clicked in pick_location
Script range_script(int x1, int y1, int x2, int y2);   // a rectangle dragged in pick_block_range
Script click_script(int x, int y);      // pressed for one pass, then released (and the quiet wait)
// The parts one after another, then a step no screen must reach: a script
// that ends there shows the screen went on asking.
Script join_scripts(std::initializer_list<Script> parts);

// A memory screen with the editor's layout for its size, the shapes and the
// level pictures made, and the lift preview; the pointer at (0, 0), no buttons.
class EditorScreenTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void use_screen(int w, int h);      // as after a change of screen size
};

// How many pixels of colour c the bitmap holds in the box (inclusive).
int count_colour(BITMAP *b, int c, int x1, int y1, int x2, int y2);

// The line of text the bitmap shows from (x, y) in the library's font, in
// colour c on colour 0, read a character cell at a time up to the first
// cell that holds no character; blanks at its end dropped.
std::string text_at(BITMAP *b, int x, int y, int c);

#endif
