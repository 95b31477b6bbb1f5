// fuzz_help.cpp: a help text through the help viewer: sections, contents, every page drawn, topics and section jumps.
#include "fuzz/fuzz_game.h"

// The row count each view is opened with; the parse loop below then walks v.rows lines from v.top.
enum { PAGE_ROWS = 54 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_game_start();
    fuzz_write_file("vxhelp.txt", data, size);
    // Made once per process and reused by every run; each pass draws the page into it.
    static BITMAP *page = create_bitmap_ex(8, HELP_PAGE_W, 480);
    static help_view v;
    // Each input is viewed twice: opened with no topic, then opened with "Lift".
    static const char *const topics[] = { NULL, "Lift" };
    for (const char *topic : topics) {
        open_help_view(&v, topic, PAGE_ROWS);
        // Page Down stops moving v.top on the last page, which ends the loop; 200 passes cap a
        // very long text.
        for (int pass = 0; pass < 200; pass++) {
            draw_help_page(&v, page);
            help_markup m;
            // Only lines inside the text are parsed: a negative index or one at or past v.lines is
            // skipped.
            for (int r = 0; r < v.rows && v.top + r < v.lines; r++)
                if (v.top + r >= 0)
                    parse_help_line(help_lines[v.top + r], &m);
            int old_top = v.top;
            scroll_help_view(&v, HELP_KEY_PAGE_DOWN);
            if (v.top == old_top)
                break;
        }
        scroll_help_view(&v, HELP_KEY_END);
        draw_help_page(&v, page);
        scroll_help_view(&v, HELP_KEY_HOME);
        // Types '1' and then each digit, "10" to "19", drawing after each pair.
        for (int c = '0'; c <= '9'; c++) {
            type_help_key(&v, '1');
            type_help_key(&v, c);
            draw_help_page(&v, page);
            scroll_help_view(&v, HELP_KEY_UP);
        }
    }
    return 0;
}
