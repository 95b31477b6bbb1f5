// popup.cpp: the editor's right-button menus, their texts, and the item and enemy type names.
#include "editor/editor.h"

#include <cstdio>
#include <cstring>

// Each menu's lines end with an "end" line, where menu_line_count stops.
char menu_text[EDITOR_MENUS][EDITOR_MENU_LINES][EDITOR_MENU_LINE_SIZE];
char item_type_names[ITEM_NAME_TYPES][TYPE_NAME_SIZE];
// Only slot 0 of each enemy type is filled here.
char enemy_type_names[ENEMY_NAME_TYPES][ENEMY_NAME_SLOTS][TYPE_NAME_SIZE];

// Indexed by item type.
static const char *const item_names[ITEM_NAME_TYPES] = {
    "item_empty", "Door", "Bonus", "Exit", "Key", "Start", "Free Man", "Mine",
    "Bomb", "undefined", "Message", "Rocket", "Warp", "", "Switch", "Rezurizo"
};

static const char *const enemy_names[ENEMY_NAME_TYPES] = {
    "<empty>", "FOLLOWER no walls, grav", "FOLLOWER with walls, grav", "ZodoRazur",
    "Bouncer", "", "Cannon", "VovEvide ", "DizeVar", "Cloner", "", "Block Walker", "Flapper"
};

static const char *const edit_menu_lines[] = {
    "Level Editor Pop-Up Menu", "------------------------", "Copy ---", "View ---",
    "Delete ---", "------------------------", "Zoom Full Screen", "Show Status Window",
    "Show Selection Window", "640x480", "800x600", "1024x768", "Load Level", "Save Level",
    "Save and Quit", "Help Screens", "Quit Level Editor", "end", NULL
};

static const char *const step_menu_lines[] = {
    "Step Pop-Up Menu", "----------------", "Cancel", "Move Step", "Delete Step",
    "Insert Step", "end", NULL
};

// Copies a text into a fixed slot, cut to fit.
static void copy_text(char *dst, int size, const char *src)
{
    // snprintf cuts the text to size and always terminates it; a null source gives an empty text.
    snprintf(dst, size, "%s", src ? src : "");
}

void set_menu_line(int n, int line, const char *text)
{
    if (n < 0 || n >= EDITOR_MENUS || line < 0 || line >= EDITOR_MENU_LINES)
        return;
    copy_text(menu_text[n][line], EDITOR_MENU_LINE_SIZE, text);
}

static void fill_menu(int n, const char *const *lines)
{
    // Stops at the NULL or at the menu's line limit. The "end" line is copied like any other, so
    // the count can find it.
    for (int i = 0; lines[i] && i < EDITOR_MENU_LINES; i++)
        set_menu_line(n, i, lines[i]);
}

void init_names_and_menus()
{
    for (int t = 0; t < ITEM_NAME_TYPES; t++)
        copy_text(item_type_names[t], TYPE_NAME_SIZE, item_names[t]);
    for (int t = 0; t < ENEMY_NAME_TYPES; t++)
        copy_text(enemy_type_names[t][0], TYPE_NAME_SIZE, enemy_names[t]);
    fill_menu(STEP_MENU, step_menu_lines);
    fill_menu(EDIT_MENU, edit_menu_lines);
}

const char *item_type_name(int type)
{
    if (type < 0 || type >= ITEM_NAME_TYPES)
        return "";
    return item_type_names[type];
}

const char *enemy_type_name(int type)
{
    if (type < 0 || type >= ENEMY_NAME_TYPES)
        return "";
    return enemy_type_names[type][0];
}

int menu_line_count(int n)
{
    if (n < 0 || n >= EDITOR_MENUS)
        return 0;
    int count = 0;
    // The count leaves out "end"; a menu without one counts all EDITOR_MENU_LINES.
    while (count < EDITOR_MENU_LINES && strcmp(menu_text[n][count], "end") != 0)
        count++;
    return count;
}

// Where menu n opens for a pointer at (mx, my) on a screen sw x sh.
popup_anchor anchor_pop_up_menu(int n, int mx, int my, int sw, int sh)
{
    popup_anchor a;
    // x is kept half a menu width from both edges. The right limit is applied last, so it wins on
    // a narrow screen.
    a.x = mx < POPUP_HALF_WIDTH ? POPUP_HALF_WIDTH : mx;
    if (a.x > sw - POPUP_HALF_WIDTH)
        a.x = sw - POPUP_HALF_WIDTH;
    a.y = my - 20;
    // A menu opens upward when it starts near the bottom: within 160 pixels for the edit menu, 60
    // for the step menu.
    a.upward = (n == EDIT_MENU && a.y > sh - 160) || (n == STEP_MENU && a.y > sh - 60);
    a.bottom = my + 12 > sh ? sh : my + 12;
    a.count = menu_line_count(n);
    return a;
}

int pop_up_line_y(const popup_anchor *a, int i)
{
    return a->upward ? a->bottom - POPUP_LINE_HEIGHT * i : a->y + POPUP_LINE_HEIGHT * i;
}

// The line under the pointer, 2 when it is on none.
int pop_up_highlight(const popup_anchor *a, int mx, int my)
{
    if (mx <= a->x - POPUP_HALF_WIDTH || mx >= a->x + POPUP_HALF_WIDTH)
        return 2;
    int height = POPUP_LINE_HEIGHT * a->count;
    if (a->upward) {
        if (my <= a->bottom - height || my >= a->bottom)
            return 2;
        // A pointer 1 pixel above the bottom gives (LINE_HEIGHT + 1) / LINE_HEIGHT = 1.
        return (a->bottom - my + POPUP_LINE_HEIGHT) / POPUP_LINE_HEIGHT;
    }
    if (my <= a->y || my >= a->y + height)
        return 2;
    return (my - a->y) / POPUP_LINE_HEIGHT;
}

void draw_pop_up_menu(BITMAP *bmp, int n, const popup_anchor *a, int highlight)
{
    for (int i = 0; i < a->count; i++) {
        // The title and the highlighted line are drawn in colour 9, the rest in 105.
        int col = (i == 0 || i == highlight) ? 9 : 105;
        draw_text_centre(bmp, menu_text[n][i], a->x, pop_up_line_y(a, i), col);
    }
}

int run_pop_up_menu(int n)
{
    if (n < 0 || n >= EDITOR_MENUS || !screen)
        return 2;
    popup_anchor a = anchor_pop_up_menu(n, mouse_x, mouse_y, screen_width(), screen_height());
    int highlight = 2, answer = 2;
    // Loops while the right button is held; releasing it picks the line last found under the
    // pointer.
    for (;;) {
        sleep_ms(20);
        poll_input();
        // The mouse is hidden while drawing so the text is not drawn under the cursor.
        show_mouse(NULL);
        draw_pop_up_menu(screen, n, &a, highlight);
        show_mouse(screen);
        highlight = pop_up_highlight(&a, mouse_x, mouse_y);
        if (!(mouse_b & 2)) {
            answer = highlight;
            break;
        }
    }
    show_mouse(NULL);
    // Release off the menu returns 2, as does a bad menu number or no screen.
    return answer;
}
