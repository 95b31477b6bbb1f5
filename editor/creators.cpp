// creators.cpp: objects that need more than a click: doors, exits, keys, the start, messages, VovEvides and Cloners, and the aiming and picking they share.
#include "editor/editor.h"

#include <cmath>
#include <cstring>

// Word 8 holds the All Dead flag for exits and the initial time for Starts. A key item's shape is
// KEY_SHAPE plus its colour, and KEY_CHOICE_SHAPE plus the colour is the block the chooser shows.
enum {
    ROCKET_DIRECTION = 10,          // item word: tenths of a 256-unit turn
    EXIT_ALL_DEAD = 8, START_INITIAL_TIME = 8,
    KEY_SHAPE = 1039, KEY_CHOICE_SHAPE = 220, KEY_COLOURS = 4,
    DOOR_SHAPE = 1005, EXIT_SHAPE = 1022, START_SHAPE = 1021, MESSAGE_SHAPE = 1036
};

// ---------------------------------------------------------------------------
// Aiming and picking
// ---------------------------------------------------------------------------

void aim_enemy_at(int n, int x, int y)
{
    // An out-of-range index changes nothing.
    if (n < 0 || n >= MAX_ENEMIES)
        return;
    // The enemy's position is truncated to whole pixels. The angle comes from absolute
    // differences, and a zero dx is replaced so the division stays defined. For a target 30 right
    // and 40 below with seek speed 5, a is atan(40/30), XINC is 3 and YINC is 4; a target to the
    // left or above flips the sign.
    int ex = trunc_to_int(Ef[n][EF_X]), ey = trunc_to_int(Ef[n][EF_Y]);
    float s = Ef[n][EF_SEEK_SPEED];
    float dx = fabsf((float)((double)x - ex)), dy = fabsf((float)((double)y - ey));
    if (dx == 0.0f)
        dx = 0.0001f;
    float a = atanf(dy / dx);
    Ef[n][EF_XINC] = x > ex ? s * cosf(a) : -(s * cosf(a));
    Ef[n][EF_YINC] = y > ey ? s * sinf(a) : -(s * sinf(a));
    // The heading is recomputed by get_enemy_heading after the new increments are stored.
    Ei[n][EI_ANGLE] = get_enemy_heading(n);
}

// A target to the right gives 640, above 0, to the left 1920, below 1280.
void aim_rocket_at(int n, int x, int y)
{
    if (n < 0 || n >= MAX_ITEMS)
        return;
    const double pi = 3.14159265358979323846;
    // The angle is measured counterclockwise from the right, with y growing downward, then mapped
    // so a full turn is 256 units. A target up and to the right at 45 degrees gives a = pi/4, so
    // 256 - (32 + 192) = 32, stored as 320.
    double ix = items[n][IT_X], iy = items[n][IT_Y];
    double dx = fabs(x - ix), dy = fabs(y - iy);
    if (dx == 0)
        dx = 1e-20;
    double a = atan(dy / dx);
    if (x < ix && y <= iy)
        a = pi - a;
    else if (x < ix && y > iy)
        a = a + pi;
    else if (x >= ix && y > iy)
        a = 2 * pi - a;
    double v = 256 - (a * 64 / (pi / 2) + 192);
    // The value is wrapped into 0 to 255 before being stored in tenths.
    if (v > 255)
        v -= 256;
    if (v < 0)
        v += 256;
    items[n][ROCKET_DIRECTION] = trunc_to_int(v * 10);
}

int pick_extended_position(int n)
{
    // A bad index or a cancelled pick returns 0 with the enemy unchanged. On success the point is
    // stored in pixels and set_extended_move runs before the redraw.
    if (n < 0 || n >= MAX_ENEMIES || pick_location("Set Extended Position", 3, ENEMY_VOVEVIDE, n) != 1)
        return 0;
    Ef[n][EF_EXTENDED_X] = (float)(picked_x * CELL_SIZE);
    Ef[n][EF_EXTENDED_Y] = (float)(picked_y * CELL_SIZE);
    set_extended_move(n);
    redraw_level();
    return 1;
}

// The box in blocks, open on its near side: one less than the picked corner.
int pick_trigger_box(int n)
{
    if (n < 0 || n >= MAX_ENEMIES || !pick_block_range("Get New Trigger Box"))
        return 0;
    // For picked blocks 4 to 8 the box stores 3 to 8.
    Ei[n][EI_TRIGGER_X1] = block_rect.x1 - 1;
    Ei[n][EI_TRIGGER_Y1] = block_rect.y1 - 1;
    Ei[n][EI_TRIGGER_X2] = block_rect.x2;
    Ei[n][EI_TRIGGER_Y2] = block_rect.y2;
    return 1;
}

// ---------------------------------------------------------------------------
// Item creators
// ---------------------------------------------------------------------------

// Blocks a creator emptied, put back when the creation is cancelled later.
struct EmptiedCells {
    // Holds at most two cells: a door empties its location and destination, the other creators
    // one. Further calls are ignored.
    int count;
    int x[2], y[2], old[2];
};

static void empty_cell(EmptiedCells *e, int x, int y)
{
    // A cell outside the level, or any call once two are recorded, empties nothing.
    if (x < 0 || x >= LEVEL_CELLS || y < 0 || y >= LEVEL_CELLS || e->count >= 2)
        return;
    e->x[e->count] = x;
    e->y[e->count] = y;
    e->old[e->count] = blocks[x][y];
    e->count++;
    blocks[x][y] = 0;
}

static void restore_cells(const EmptiedCells *e)
{
    // Cells are restored in reverse, so a cell emptied twice gets back the value it had before the
    // first emptying.
    for (int i = e->count - 1; i >= 0; i--)
        blocks[e->x[i]][e->y[i]] = e->old[i];
}

// The item at the picked block, the block under it emptied.
static void place_created_item(int n, int type, int shape, int motion, EmptiedCells *e)
{
    // The item goes at the picked block in pixels, and that block is emptied through e so a cancel
    // can restore it.
    items[n][IT_TYPE] = type;
    items[n][IT_SHAPE] = shape;
    items[n][IT_VISIBLE] = 1;
    items[n][IT_MOTION] = motion;
    items[n][IT_X] = picked_x * CELL_SIZE;
    items[n][IT_Y] = picked_y * CELL_SIZE;
    empty_cell(e, picked_x, picked_y);
}

static int create_door(int n, EmptiedCells *e)
{
    // The door is placed before its destination is asked for. A cancel at the destination returns
    // 0, and create_item then erases the door and restores its cell. The redraw in between shows
    // the placed door while the destination is picked.
    if (pick_location("Put door location", 2, ITEM_DOOR, n) != 1)
        return 0;
    place_created_item(n, ITEM_DOOR, DOOR_SHAPE, 0, e);
    redraw_level();
    draw_zoom_map();
    if (pick_location("Put door destination", 2, ITEM_DOOR, n) != 1)
        return 0;
    // The destination is stored in blocks, and its cell is emptied too.
    items[n][DOOR_DEST_X] = picked_x;
    items[n][DOOR_DEST_Y] = picked_y;
    empty_cell(e, picked_x, picked_y);
    return 1;
}

static int create_exit(int n, EmptiedCells *e)
{
    if (pick_location("Put exit location", 2, ITEM_EXIT, n) != 1)
        return 0;
    place_created_item(n, ITEM_EXIT, EXIT_SHAPE, 0, e);
    // A new exit starts with All Dead off.
    items[n][EXIT_ALL_DEAD] = 0;
    return 1;
}

// The four key colours beside each other; the right button or ESC gives -1.
static int choose_key_colour()
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return -1;
    // Waiting for the left button's release keeps the click that opened the chooser from choosing
    // a colour.
    wait_for_left_release();
    hide_pointer();
    clear_edit_screen();
    int cx = screen_width() / 2;
    draw_text_centre(scr, "Key and Locked Block Creator", cx, 10, 240);
    draw_text_centre(scr, "----------------------------", cx, 18, 208);
    draw_text_centre(scr, "b1 to choose a color", cx, 180, 240);
    draw_text_centre(scr, "b2 or <esc> to quit", cx, 188, 208);
    for (int c = 0; c < KEY_COLOURS; c++) {
        BITMAP *b = block_shape(KEY_CHOICE_SHAPE + c);
        if (b)
            blit(b, scr, 0, 0, cx, 60 + 20 * c, SHAPE_SIZE, SHAPE_SIZE);
    }
    show_pointer();
    int chosen = -2;
    while (chosen == -2) {
        poll_input();
        // The right button or ESC cancels. A left click in the shapes' column picks row (mouse_y -
        // 60) / 20, and a click outside the four rows gives colour 0.
        if ((mouse_b & 2) || key[KEY_ESC])
            chosen = -1;
        else if ((mouse_b & 1) && mouse_x > cx && mouse_x < cx + SHAPE_SIZE) {
            int c = (mouse_y - 60) / 20;
            chosen = c >= 0 && c < KEY_COLOURS ? c : 0;
            pause_ms(20);
        } else {
            pause_ms(10);
        }
    }
    // The input must go quiet before the screen is cleared, so the choosing click does not carry
    // into the location pick.
    wait_for_quiet_input();
    hide_pointer();
    clear_edit_screen();
    return chosen;
}

// The key's colour in the range: 136 -> 188 + c, 139 -> 204 + c, others 220 + c.
static void lock_key_range(int c)
{
    // The loops include both far edges, relying on create_key having made block_rect inclusive
    // first. Every block in the range that is not 136 or 139 becomes the choice shape, including
    // empty ones.
    for (int x = block_rect.x1; x <= block_rect.x2; x++)
        for (int y = block_rect.y1; y <= block_rect.y2; y++) {
            int b = blocks[x][y];
            blocks[x][y] = b == 136 ? 188 + c : b == 139 ? 204 + c : KEY_CHOICE_SHAPE + c;
        }
}

static int create_key(int n, EmptiedCells *e)
{
    // A cancel in the chooser or at the location returns 0 before anything is placed. A cancel at
    // the range returns 0 after the key is placed, leaving the cleanup to create_item.
    int c = choose_key_colour();
    if (c < 0 || pick_location("Put key location", 2, ITEM_KEY, n) != 1)
        return 0;
    place_created_item(n, ITEM_KEY, KEY_SHAPE + c, 1, e);
    if (!pick_block_range("Locked block range"))
        return 0;
    // The far corner is made inclusive, never before the near one.
    if (block_rect.x2 - 1 >= block_rect.x1)
        block_rect.x2--;
    if (block_rect.y2 - 1 >= block_rect.y1)
        block_rect.y2--;
    // For a pick of 2 to 6 the range stored is 2 to 5; a pick of 2 to 2 stays 2.
    items[n][KEY_RANGE_X1] = block_rect.x1;
    items[n][KEY_RANGE_Y1] = block_rect.y1;
    items[n][KEY_RANGE_X2] = block_rect.x2;
    items[n][KEY_RANGE_Y2] = block_rect.y2;
    lock_key_range(c);
    redraw_level();
    draw_magnifier();
    // The pause keeps the locked range visible for half a second.
    pause_ms(500);
    return 1;
}

// There is only ever one Start: the old ones are removed while the new one
// is placed, and come back if it is cancelled.
struct RemovedStarts {
    // Indices and saved words of every Start removed; sized for a table made entirely of Starts.
    int count;
    int index[MAX_ITEMS];
    int words[MAX_ITEMS][ITEM_WORDS];
};

static RemovedStarts removed_starts;

static void remove_starts(int n)
{
    // Every Start row is cleared, including row n, but only the other rows are saved, since row n
    // belongs to the new item.
    removed_starts.count = 0;
    for (int i = 0; i < MAX_ITEMS; i++) {
        if (items[i][IT_TYPE] != ITEM_START)
            continue;
        if (i != n) {
            removed_starts.index[removed_starts.count] = i;
            memcpy(removed_starts.words[removed_starts.count++], items[i], sizeof items[i]);
        }
        memset(items[i], 0, sizeof items[i]);
    }
}

// Each saved row goes back to its own index.
static void restore_starts()
{
    for (int k = 0; k < removed_starts.count; k++)
        memcpy(items[removed_starts.index[k]], removed_starts.words[k], sizeof items[0]);
    removed_starts.count = 0;
}

static int create_start(int n, EmptiedCells *e)
{
    remove_starts(n);
    if (pick_location("Put Start Location", 2, ITEM_START, n) != 1)
        return 0;
    // The count is zeroed once a location is picked, so a later restore_starts restores nothing
    // and the removal becomes permanent.
    removed_starts.count = 0;
    place_created_item(n, ITEM_START, START_SHAPE, 0, e);
    // A new Start's initial time is 300.
    items[n][START_INITIAL_TIME] = 300;
    return 1;
}

static int create_message(int n, EmptiedCells *e)
{
    // The message text is edited first; its location is asked for only when the edit succeeds.
    if (!edit_message(n, 1) || pick_location("Put message location", 2, ITEM_MESSAGE, n) != 1)
        return 0;
    place_created_item(n, ITEM_MESSAGE, MESSAGE_SHAPE, 0, e);
    return 1;
}

int item_type_has_creator(int type)
{
    return type == ITEM_DOOR || type == ITEM_EXIT || type == ITEM_KEY || type == ITEM_START ||
           type == ITEM_MESSAGE;
}

static int run_item_steps(int type, int n, EmptiedCells *e)
{
    switch (type) {
    case ITEM_DOOR: return create_door(n, e);
    case ITEM_EXIT: return create_exit(n, e);
    case ITEM_KEY: return create_key(n, e);
    case ITEM_START: return create_start(n, e);
    // Only reached for types that pass item_type_has_creator, so the default case is ITEM_MESSAGE.
    default: return create_message(n, e);
    }
}

// The new item's index after the sort; -1 when the creation was cancelled
// (nothing of it is left), 500 when the table is full, 9999 for a type
// without a creator.
int create_item(int type)
{
    if (!item_type_has_creator(type))
        return NO_CREATOR;
    // The index is checked before any step runs, so a full table leaves the level untouched.
    int n = new_item(type);
    if (n >= MAX_ITEMS || n < 0)
        return MAX_ITEMS;
    // A fresh record and a zeroed Start count mean a cancel undoes only what this creation did.
    EmptiedCells emptied = {};
    removed_starts.count = 0;
    if (!run_item_steps(type, n, &emptied)) {
        // Undo order on cancel: erase the item, put the emptied blocks back, return the removed
        // Starts, then sort and redraw.
        erase_item(n);
        restore_cells(&emptied);
        restore_starts();
        sort_items();
        redraw_level();
        return -1;
    }
    // The block position is read before the sort, because the sort can move the row; the view is
    // centred 4 blocks right of it.
    int bx = items[n][IT_X] / CELL_SIZE, by = items[n][IT_Y] / CELL_SIZE;
    // sort_items_tracking returns where row n ended up, which becomes the returned index.
    n = sort_items_tracking(n);
    center_view_on(bx + 4, by);
    redraw_level();
    return n;
}

// ---------------------------------------------------------------------------
// Enemy creators
// ---------------------------------------------------------------------------

// What play starts from: a row reused after a delete must not keep a state
// that stops the new enemy.
static void reset_enemy_state(int n)
{
    // These four fields are zeroed so a reused row does not carry over a previous enemy's state.
    Ei[n][EI_HIT] = 0;
    Ei[n][EI_PLAYER_CONTACT] = 0;
    Ei[n][EI_CONTACT_TIMER] = 0;
    Ei[n][EI_BULLET_TIMER] = 0;
}

static void place_vovevide(int n)
{
    // Fixed starting values for a new VovEvide; its position comes from the picked block in
    // pixels.
    Ei[n][EI_SHAPE] = 374;
    Ei[n][EI_DRAW_MODE] = 0;
    Ei[n][EI_BULLET_BONUS] = Ei[n][EI_HEALTH_BONUS] = 12;
    Ei[n][EI_EXTEND_FRAMES] = 20;
    Ei[n][EI_PAUSE] = 20;
    Ei[n][EI_MODE] = Ei[n][EI_EXTEND_COUNT] = Ei[n][EI_STATE_TIME] = 0;
    reset_enemy_state(n);
    Ef[n][EF_X] = (float)(picked_x * CELL_SIZE);
    Ef[n][EF_Y] = (float)(picked_y * CELL_SIZE);
    Ef[n][EF_BULLET_SPEED] = 6.0f;
    Ef[n][EF_EXTEND_SPEED] = 10.0f;
    Ef[n][EF_SCALE] = 1.0f;
}

static void place_cloner(int n)
{
    // Fixed starting values for a new Cloner; its create delay and timer both start at 1000.
    Ei[n][EI_SHAPE] = 231;
    Ei[n][EI_DRAW_MODE] = 1;
    Ei[n][EI_MODE] = 1;
    Ei[n][EI_BULLET_BONUS] = Ei[n][EI_HEALTH_BONUS] = 25;
    Ei[n][EI_CREATE_DELAY] = Ei[n][EI_CREATE_TIMER] = 1000;
    reset_enemy_state(n);
    Ef[n][EF_X] = (float)(picked_x * CELL_SIZE);
    Ef[n][EF_Y] = (float)(picked_y * CELL_SIZE);
    Ef[n][EF_SCALE] = 1.0f;
}

static int pick_cloner_areas(int n)
{
    if (!pick_block_range("Set source area"))
        return 0;
    Ef[n][EF_SOURCE_X] = (float)(block_rect.x1 * CELL_SIZE);
    Ef[n][EF_SOURCE_Y] = (float)(block_rect.y1 * CELL_SIZE);
    Ef[n][EF_SOURCE_W] = (float)((block_rect.x2 - block_rect.x1) * CELL_SIZE);
    Ef[n][EF_SOURCE_H] = (float)((block_rect.y2 - block_rect.y1) * CELL_SIZE);
    if (pick_location("Set destination area", 3, ENEMY_CLONER, n) != 1)
        return 0;
    Ef[n][EF_DEST_X] = (float)(picked_x * CELL_SIZE);
    Ef[n][EF_DEST_Y] = (float)(picked_y * CELL_SIZE);
    return 1;
}

// Location, values, then the type's own pickers; the first cancel frees the
// row (type 0) and ends. Returns the new enemy's index after the sort, -1
// when nothing was made.
static int create_enemy(int type)
{
    // An index outside the enemy table returns -1 before anything is asked.
    int n = new_enemy(type);
    if (n < 0 || n >= MAX_ENEMIES)
        return -1;
    int ok = pick_location(type == ENEMY_VOVEVIDE ? "Set vovevide location" : "Set cloner location",
                           3, type, n) == 1;
    if (ok) {
        if (type == ENEMY_VOVEVIDE)
            place_vovevide(n);
        else
            place_cloner(n);
        redraw_level();
        draw_zoom_map();
        // The trigger box is asked for only when the previous pick succeeded, so the first cancel
        // ends the steps.
        ok = type == ENEMY_VOVEVIDE ? pick_extended_position(n) && pick_trigger_box(n)
                                    : pick_cloner_areas(n) && pick_trigger_box(n);
    }
    if (!ok) {
        // A cancel at any step frees the row through its type, then the enemies are sorted and the
        // level redrawn.
        Ei[n][EI_TYPE] = ENEMY_FREE;
        sort_enemies();
        redraw_level();
        return -1;
    }
    // The position is taken in blocks before the sort moves the row, and the view is centred 4
    // blocks right of it.
    int bx = trunc_to_int(Ef[n][EF_X] / CELL_SIZE), by = trunc_to_int(Ef[n][EF_Y] / CELL_SIZE);
    n = sort_enemies_tracking(n);
    center_view_on(bx + 4, by);
    redraw_level();
    return n;
}

int create_vovevide()
{
    return create_enemy(ENEMY_VOVEVIDE);
}

int create_cloner()
{
    return create_enemy(ENEMY_CLONER);
}

// ---------------------------------------------------------------------------
// The entry
// ---------------------------------------------------------------------------

int run_creator(int kind, int type, int current)
{
    // Kind 2 creates items, and kind 3 creates only VovEvides and Cloners. Any other combination
    // leaves r at -1.
    int r = -1;
    if (kind == 2) {
        r = create_item(type);
        // After the alert, any result outside 0 to MAX_ITEMS - 1 (a cancel, a full table or no
        // creator) becomes -1.
        if (r == NO_CREATOR)
            show_alert("No creator exists for the current item type.",
                       "Copy from an existing item of that type,",
                       "or get one from the selection window");
        if (r < 0 || r >= MAX_ITEMS)
            r = -1;
    } else if (kind == 3 && type == ENEMY_VOVEVIDE) {
        r = create_vovevide();
    } else if (kind == 3 && type == ENEMY_CLONER) {
        r = create_cloner();
    }
    // When nothing was made, the caller's current index is returned, so its selection stays as it
    // was.
    return r < 0 ? current : r;
}
