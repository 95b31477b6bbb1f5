// later.cpp: the editor tools that are not written yet; each says so and changes nothing.
#include "editor/editor.h"

void not_available_yet(const char *what)
{
    show_alert(what, "is not available yet.", "");
}

int edit_message(int n, int is_new)
{
    (void)n;
    (void)is_new;
    return 0;
}

void draw_pop_up_message_at(int n, int x, int y)
{
    (void)n;
    (void)x;
    (void)y;
}
