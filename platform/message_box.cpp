// message_box.cpp: the framed box of a message item's text, drawn alike by the game and the editor.
#include "vx.h"

#include <cstring>

int split_message_rows(const char *text, char rows[MESSAGE_ROWS][MESSAGE_ROW_SIZE], int *width)
{
    int r = 0, j = 0, c = 1;
    memset(rows, 0, MESSAGE_ROWS * MESSAGE_ROW_SIZE);
    if (!text)
        text = "";
    for (int k = 0;; k++) {
        char ch = text[k];
        if (ch == '\r' && r < MESSAGE_ROWS - 1) {
            r++;
            j = 0;
            continue;
        }
        if (ch == '\r')
            ch = '\0';         // rows past the last we keep are not shown
        if (ch != '\0' && j == MESSAGE_ROW_SIZE - 1)
            continue;           // past the 79th character: not shown
        rows[r][j] = ch;
        if (j > c)
            c = j;
        j++;
        if (ch == '\0')
            break;
    }
    *width = c;
    return r;
}

// A stored colour as the 8-bit bitmaps keep it; the frame's rings add to it
// without overflowing, whatever a level file held.
static int ring_colour(int base, int ring)
{
    return (int)(((long long)base + 16LL * ring) & 255);
}

void draw_message_box(BITMAP *bmp, const char *text, int x, int y, int text_col, int frame_col)
{
    if (!bmp)
        return;
    static char rows[MESSAGE_ROWS][MESSAGE_ROW_SIZE];
    int c;
    int r = split_message_rows(text, rows, &c);

    int x1 = x - (c + 1) * 4, x2 = x + (c + 1) * 4, y2 = y + 8 * (r + 1);
    rectfill(bmp, x1 - 3, y - 3, x2 + 1, y2 + 1, 0);
    for (int i = 0; i <= 7; i++)
        rect(bmp, x1 - 10 + i, y - 10 + i, x2 + 8 - i, y2 + 8 - i, ring_colour(frame_col, i));
    for (int k = 0; k <= r; k++)
        draw_text_centre(bmp, rows[k], x, y + 8 * k, text_col);
}
