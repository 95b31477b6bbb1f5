// dialogs.cpp: the library's dialogs, each opened on quiet keys and handed back with its keys and buttons up.
#include "platform/platform.h"

// A dialog answers only what is typed while it shows: a key still held for
// the screen behind it would repeat into it, and keys typed there wait in
// the buffer. So it opens once every key is up, on an empty key buffer.
//
// It returns while the key that closed it (ENTER, ESC, SPACE or an answer's
// letter) is still down: the screen behind it would take it again, so every
// key and button is let go first.

int run_alert(const char *s1, const char *s2, const char *s3, const char *b1, const char *b2,
              int c1, int c2)
{
    wait_keys_up_and_clear();
    int answer = alert(s1, s2, s3, b1, b2, c1, c2);
    wait_for_quiet_input();
    return answer;
}

int run_alert3(const char *s1, const char *s2, const char *s3, const char *b1, const char *b2,
               const char *b3, int c1, int c2, int c3)
{
    wait_keys_up_and_clear();
    int answer = alert3(s1, s2, s3, b1, b2, b3, c1, c2, c3);
    wait_for_quiet_input();
    return answer;
}

int run_file_selector(const char *title, char *path, const char *ext, int size)
{
    wait_keys_up_and_clear();
    int chosen = file_select_ex(title, path, ext, size, -1, -1);
    wait_for_quiet_input();
    return chosen;
}

int run_mode_selector(int *card, int *w, int *h, int *depth)
{
    wait_keys_up_and_clear();
    int chosen = gfx_mode_select_ex(card, w, h, depth);
    wait_for_quiet_input();
    return chosen;
}

int run_popup_dialog(DIALOG *d, int focus)
{
    wait_keys_up_and_clear();
    int closed_by = popup_dialog(d, focus);
    wait_for_quiet_input();
    return closed_by;
}
