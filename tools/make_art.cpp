// make_art.cpp: the palette, shapes and animation sequences of the game, drawn by code.
#include "vx.h"
#include "tools/tools.h"

#include <cmath>
#include <cstring>

/*
 * Where things live in the shape set (shape numbers; "sN" is animation sequence N):
 *
 *     0           empty cell, all black
 *     1..25       decoration: plants, background walls, pipes, signs (not solid, dim)
 *     32..45      semi-solid ledges; 32 the gold ledge of the title, 33..35 the ladder
 *                 (top end, middle, bottom end: the fill lays it in columns)
 *     64..72      bombable: cracked rock and brick, TNT crate, barrel
 *     96..105     breakable: glass, thin brick, crystal, ice, crate
 *     128..183    solid ground, stone, brick, metal...; 136 grey castle wall and 139 steel
 *                 plate take key locks; 161..163 girder and 177..179 log are row families
 *                 (left end, middle, right end); 168 the stone a shot Block Walker leaves;
 *                 169 the wall the game shows as empty ("Map Translucent")
 *     188..191    block 136 locked with key colour 0..3; 204..207 block 139 locked;
 *     220..223    plain locked blocks in key colour 0..3 (red, blue, green, yellow)
 *     231..241    Cloner, countdown frames 0..10 (231 is what its creator places)
 *     256..277    player: walking, aiming up, aiming down (faces right)
 *     280..283    player shot
 *     288..331    ZodoRazur, Block Walker, DizeVar, Flapper, Bouncers (walkers face right;
 *                 turned shapes face down, the way a heading of 0 points)
 *     335..340    VovEvide aiming and opening; 374 the closed VovEvide its creator places
 *     344..395    death animations
 *     401         the title's hero; 408..457 items; 464..479 enemy shots
 *     488, 489    level shot flying right, left; 506, 507 Cannon fired, loaded
 *     512..539    keys (4 colours x 4 frames), burning bomb and blast
 *     576..592    steel pipe family, 608..624 copper pipe family (frames, ends, joints)
 *     640..656    earth box family (corners, edges, 656 inside); 648..651 more insides
 *     928..934    bonus an enemy drops (Bouncer, ZodoRazur, Cannon, DizeVar, VovEvide,
 *                 Flapper, Cloner); 960..966 the same bonus doubled by a blast
 *
 * The sequences and what each shows are in the table sequences[] at the end.
 */

// ---------------------------------------------------------------------------
// Palette: 16 hues in the columns, 16 shades in the rows (colour = hue + 16 x shade).
// Row 0 is the classic 16-colour set; every hue darkens down its column, so frames
// drawn with base + 16k rings shade off. Hue 0 is black at row 0 and rises to gold.
// ---------------------------------------------------------------------------

enum {
    // Each hue is a palette column and colour = hue + 16 × shade. For example, HUE_SLATE at shade
    // 15 is 8 + 240 = 248, the OUTLINE colour.
    HUE_GOLD, HUE_BLUE, HUE_GREEN, HUE_CYAN, HUE_RED, HUE_MAGENTA, HUE_BROWN, HUE_LGREY,
    HUE_SLATE, HUE_LBLUE, HUE_LGREEN, HUE_LCYAN, HUE_LRED, HUE_LMAGENTA, HUE_YELLOW, HUE_WHITE
};

// A ramp gives one hue's colour at shade 0 and at shade 15; make_palette blends linearly between
// them for the shades in between.
struct hue_ramp {
    int r, g, b;        // shade 0, components 0..63
    int dr, dg, db;     // shade 15
};

// Indexed by hue number, so the order must match the HUE_ enum.
static const hue_ramp ramps[16] = {
    {0, 0, 0, 63, 48, 24},      // black rising to gold (see make_palette)
    {14, 22, 58, 3, 5, 16},     // blue; its dark end is the level map's empty cell
    {4, 44, 8, 1, 11, 2},       // green
    {4, 44, 44, 1, 11, 11},     // cyan
    {50, 8, 8, 12, 2, 2},       // red
    {48, 10, 48, 12, 2, 12},    // magenta
    {46, 26, 6, 12, 6, 1},      // brown
    {42, 42, 42, 10, 10, 10},   // light grey
    {30, 31, 38, 18, 19, 32},   // slate, the dark grey of the set, going blue
    {32, 42, 63, 10, 13, 28},   // light blue
    {21, 63, 21, 4, 14, 4},     // light green; its dark end is a dialog background
    {21, 63, 63, 4, 14, 14},    // light cyan
    {63, 24, 24, 14, 5, 5},     // light red
    {63, 24, 63, 14, 5, 14},    // light magenta; its dark end is a dialog background
    {63, 63, 21, 11, 11, 2},    // yellow
    {63, 63, 63, 26, 26, 26},   // white; its dark end still reads as grey text
};

// Hue 0 runs the other way: black at shade 0 (colour 0 stays black), gold at 240.
static void make_palette()
{
    // Fills all 256 palette entries. t = k / 15 blends shade 0 into shade 15, and + 0.5 rounds.
    // For blue at shade 5, red is 14 + (3 - 14) × 5/15 = 10.33, stored as 10. Entry 0 is black
    // because the gold ramp starts at 0, 0, 0.
    for (int k = 0; k < 16; k++)
        for (int h = 0; h < 16; h++) {
            const hue_ramp &r = ramps[h];
            double t = k / 15.0;
            RGB &c = palette[h + 16 * k];
            c.r = (unsigned char)(r.r + (r.dr - r.r) * t + 0.5);
            c.g = (unsigned char)(r.g + (r.dg - r.g) * t + 0.5);
            c.b = (unsigned char)(r.b + (r.db - r.b) * t + 0.5);
            c.filler = 0;
        }
}

// Shade k of a hue, 0 the brightest. Gold counts the other way in the palette.
static int pal(int hue, int k)
{
    // Callers pass offsets such as k - 4 or k + 6, and the clamp keeps them on the hue's own
    // column. Gold is stored bright at row 15, so shade k maps to row 15 - k, with shades 14 and
    // 15 both on row 1. For example, pal(HUE_GOLD, 4) is 16 × 11 = 176. Gold therefore never
    // yields colour 0, which the drawing code treats as empty.
    k = k < 0 ? 0 : k > 15 ? 15 : k;
    if (hue == HUE_GOLD)
        return 16 * (k > 14 ? 1 : 15 - k);
    return hue + 16 * k;
}

static const int OUTLINE = HUE_SLATE + 16 * 15;     // the dark rim around sprites
static const int LAST = SHAPE_SIZE - 1;             // last pixel row and column of a shape

// ---------------------------------------------------------------------------
// Drawing helpers
// ---------------------------------------------------------------------------

static BITMAP *shape(int n) { return shape_bitmaps[n]; }

// A small fixed-seed generator: the same shapes on every run.
static unsigned noise_state = 1;
// add_block reseeds with the shape number before drawing, so each block's pattern depends only on
// that number, not on how many noise calls came before. The multiply spreads neighbouring seeds
// such as 1 and 2 far apart.
static void seed_noise(unsigned s) { noise_state = s * 2654435761u + 12345u; }
static int noise(int n)
{
    // A linear congruential step. The low 16 bits are dropped because in this kind of generator
    // they cycle with short periods. n must be above 0, or the modulo divides by zero.
    noise_state = noise_state * 1103515245u + 12345u;
    return (int)((noise_state >> 16) % (unsigned)n);
}

// Bounds are inclusive. Points can land on the same pixel twice, so count is only an upper bound
// on the pixels changed.
static void speckle(BITMAP *b, int x1, int y1, int x2, int y2, int c, int count)
{
    for (int i = 0; i < count; i++)
        putpixel(b, x1 + noise(x2 - x1 + 1), y1 + noise(y2 - y1 + 1), c);
}

// A box lit from the top left.
static void raised_box(BITMAP *b, int x1, int y1, int x2, int y2, int hue, int k)
{
    // The face takes shade k, the top and left edges 3 shades lighter, and the bottom and right
    // edges 4 darker. pal's clamp keeps k - 3 and k + 4 valid near the ends of a hue.
    rectfill(b, x1, y1, x2, y2, pal(hue, k));
    hline(b, x1, y1, x2, pal(hue, k - 3));
    vline(b, x1, y1, y2, pal(hue, k - 3));
    hline(b, x1 + 1, y2, x2, pal(hue, k + 4));
    vline(b, x2, y1 + 1, y2, pal(hue, k + 4));
}

// The two-pixel rim every solid block gets: light top and left, dark bottom and right.
static void block_rim(BITMAP *b, int hue, int k)
{
    // The outer ring is 4 shades lighter and 6 darker; the inner ring is 2 lighter and 3 darker.
    // It paints over whatever fill the block already has.
    hline(b, 0, 0, LAST, pal(hue, k - 4));
    vline(b, 0, 0, LAST, pal(hue, k - 4));
    hline(b, 1, 1, LAST - 1, pal(hue, k - 2));
    vline(b, 1, 1, LAST - 1, pal(hue, k - 2));
    hline(b, 1, LAST, LAST, pal(hue, k + 6));
    vline(b, LAST, 1, LAST, pal(hue, k + 6));
    hline(b, 2, LAST - 1, LAST - 1, pal(hue, k + 3));
    vline(b, LAST - 1, 2, LAST - 1, pal(hue, k + 3));
}

// A wandering crack from (x, y) heading along (dx, dy).
static void crack(BITMAP *b, int x, int y, int dx, int dy, int steps, int c)
{
    // One step in three, the path shifts by -1, 0 or +1 across its heading only, so a horizontal
    // crack wanders in y alone. putpixel clips, so a crack that runs out of the shape just stops
    // showing.
    for (int i = 0; i < steps; i++) {
        putpixel(b, x, y, c);
        x += dx;
        y += dy;
        if (noise(3) == 0) {
            x += dy != 0 ? noise(3) - 1 : 0;
            y += dx != 0 ? noise(3) - 1 : 0;
        }
    }
}

// A dark rim around a sprite, so it reads on any background.
static void outline_sprite(BITMAP *b, int c)
{
    // The grid has a one-pixel border that is always empty, so edge pixels can test four
    // neighbours without bounds checks. The grid is filled completely before any rim pixel is
    // drawn, so new rim pixels do not count as solid and the rim stays one pixel wide. Only colour
    // 0 counts as empty.
    static unsigned char solid[SHAPE_SIZE + 2][SHAPE_SIZE + 2];
    for (int y = 0; y < SHAPE_SIZE + 2; y++)
        for (int x = 0; x < SHAPE_SIZE + 2; x++)
            solid[y][x] = x > 0 && y > 0 && x <= SHAPE_SIZE && y <= SHAPE_SIZE &&
                          getpixel(b, x - 1, y - 1) != 0;
    for (int y = 1; y <= SHAPE_SIZE; y++)
        for (int x = 1; x <= SHAPE_SIZE; x++)
            if (!solid[y][x] && (solid[y - 1][x] || solid[y + 1][x] || solid[y][x - 1] || solid[y][x + 1]))
                putpixel(b, x - 1, y - 1, c);
}

static void mirror_shape(int to, int from)
{
    // draw_sprite_h_flip skips colour 0, so the target is cleared first; otherwise old pixels
    // would show through the gaps.
    clear_bitmap(shape(to));
    draw_sprite_h_flip(shape(to), shape(from), 0, 0);
}

// Every drawn pixel of a shape in one colour: the flash that starts a death.
static void flash_shape(int to, int from, int c)
{
    // Only nonzero source pixels take the flash colour; everything else stays 0 and transparent.
    clear_bitmap(shape(to));
    for (int y = 0; y < SHAPE_SIZE; y++)
        for (int x = 0; x < SHAPE_SIZE; x++)
            if (getpixel(shape(from), x, y))
                putpixel(shape(to), x, y, c);
}

// Every drawn pixel `steps` shades darker, in place.
static void shade_down(BITMAP *b, int steps)
{
    // Splits each colour back into hue and shade: 49 is blue at shade 3, and 2 steps give 81. Gold
    // runs the other way in the palette, so it moves down rows instead and stops at row 1, so a
    // pixel never becomes colour 0 and vanishes.
    for (int y = 0; y < SHAPE_SIZE; y++)
        for (int x = 0; x < SHAPE_SIZE; x++) {
            int c = getpixel(b, x, y);
            if (c == 0)
                continue;
            int hue = c % 16, k = c / 16;
            putpixel(b, x, y, hue == HUE_GOLD ? 16 * (k - steps < 1 ? 1 : k - steps) : pal(hue, k + steps));
        }
}

// Turned about the centre by a 256-unit angle, clockwise.
static void turn_into(BITMAP *to, BITMAP *from, int angle)
{
    // Allegro angles use 256 units for a full turn, so 64 is a quarter turn clockwise on screen.
    // The result replaces the target. Because the target is cleared before the source is read, the
    // two must be different bitmaps.
    clear_bitmap(to);
    rotate_sprite(to, from, 0, 0, itofix(angle));
}

// Pixel pictures: one string a row, a legend of characters; '.' stays transparent.
struct ink { char ch; int colour; };

// rows ends with a null pointer and inks with a zero character. A character with no ink, '.'
// included, leaves its pixel as it was.
static void paint(BITMAP *b, int x0, int y0, const char *const *rows, const ink *inks)
{
    for (int y = 0; rows[y]; y++)
        for (int x = 0; rows[y][x]; x++)
            for (const ink *i = inks; i->ch; i++)
                if (i->ch == rows[y][x])
                    putpixel(b, x0 + x, y0 + y, i->colour);
}

// A 3 x 5 letter set (N is wider) for the few words the shapes carry.
struct glyph { char ch; const char *rows[5]; };

// Each glyph has five row strings; its width is the length of its first row, which is 3 except for
// N's 4.
static const glyph micro_font[] = {
    {'1', {".#.", "##.", ".#.", ".#.", "###"}}, {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}}, {'S', {"###", "#..", "###", "..#", "###"}},
    {'+', {"...", ".#.", "###", ".#.", "..."}}, {'?', {"##.", "..#", ".#.", "...", ".#."}},
};

// Advances by the glyph width plus one pixel. "TNT" at x 3 puts T at 3..5, N at 7..10 and T at
// 12..14. A character missing from micro_font draws nothing and takes no space.
static void micro_text(BITMAP *b, int x, int y, const char *s, int c)
{
    for (; *s; s++)
        for (const glyph &g : micro_font)
            if (g.ch == *s) {
                for (int r = 0; r < 5; r++)
                    for (int i = 0; g.rows[r][i]; i++)
                        if (g.rows[r][i] == '#')
                            putpixel(b, x + i, y + r, c);
                x += (int)strlen(g.rows[0]) + 1;
            }
}

// A filled circle lit from the top left.
static void ball(BITMAP *b, int x, int y, int r, int hue, int k)
{
    // A dark disc at shade k + 3, then a lighter disc of 3/4 the radius shifted up and left. For a
    // radius of 2 or more, a highlight pixel 4 shades lighter is added.
    circlefill(b, x, y, r, pal(hue, k + 3));
    circlefill(b, x - r / 4, y - r / 4, r * 3 / 4, pal(hue, k));
    if (r >= 2)
        putpixel(b, x - r / 2, y - r / 2, pal(hue, k - 4));
}

// A plus sign whose arms are size pixels long; size 1 gives a 3-pixel cross.
static void sparkle(BITMAP *b, int x, int y, int size, int c)
{
    hline(b, x - size, y, x + size, c);
    vline(b, x, y - size, y + size, c);
}

// ---------------------------------------------------------------------------
// Decoration (cells 1..31): background things, dim so they read as "behind".
// ---------------------------------------------------------------------------

static void deco_grass(BITMAP *b, int hue)
{
    // Ten blades about 2 pixels apart. Each gets a random height of 3..9, a lean of -1..1 at the
    // tip and shade 6..9.
    for (int i = 0; i < 10; i++) {
        int x = 1 + i * 2 + noise(2), h = 3 + noise(7);
        line(b, x, LAST, x + noise(3) - 1, LAST - h, pal(hue, 6 + noise(4)));
    }
}

static void deco_flowers(BITMAP *b, int hue)
{
    // Grass first, then three stems near x 3, 9 and 15, each with a petal disc and a yellow
    // centre.
    deco_grass(b, HUE_GREEN);
    static const int petals[3] = {HUE_LRED, HUE_YELLOW, HUE_LMAGENTA};
    for (int i = 0; i < 3; i++) {
        int x = 3 + i * 6 + noise(2), y = 9 + noise(5);
        vline(b, x, y, LAST, pal(HUE_GREEN, 7));
        circlefill(b, x, y, 1, pal(petals[i], 5));
        putpixel(b, x, y, pal(HUE_YELLOW, 3));
    }
}

static void deco_bush(BITMAP *b, int hue)
{
    // All four discs are drawn dark first, then smaller lighter discs offset up-left over them, so
    // the dark shows only as an outer ring. Speckles add leaf texture.
    static const int blobs[][3] = {{5, 13, 5}, {14, 13, 5}, {9, 9, 6}, {10, 15, 5}};
    for (const auto &p : blobs)
        circlefill(b, p[0], p[1], p[2], pal(hue, 10));
    for (const auto &p : blobs)
        circlefill(b, p[0] - 1, p[1] - 1, p[2] - 2, pal(hue, 8));
    speckle(b, 2, 4, 17, 18, pal(hue, 6), 14);
    speckle(b, 2, 4, 17, 18, pal(hue, 12), 10);
}

static void deco_vine(BITMAP *b, int hue)
{
    // The stem follows x = 9 + 3·sin(0.45·y) and is two pixels wide. On rows 2, 7, 12 and 17 a
    // leaf sits 3 pixels to the right, left, right and left.
    for (int y = 0; y < SHAPE_SIZE; y++) {
        int x = 9 + (int)(3 * sin(y * 0.45));
        putpixel(b, x, y, pal(hue, 8));
        putpixel(b, x + 1, y, pal(hue, 10));
        if (y % 5 == 2) {
            int side = (y / 5) % 2 ? -3 : 3;
            circlefill(b, x + side, y, 1, pal(hue, 7));
        }
    }
}

static void deco_back_brick(BITMAP *b, int hue)
{
    // Four courses of 5 rows, each with a light top line, a dark mortar line on its last row, and
    // joints every 10 pixels. Odd courses shift the joints by 5, so they alternate.
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 12));
    for (int row = 0; row < 4; row++) {
        int y = row * 5;
        hline(b, 0, y + 4, LAST, pal(hue, 14));
        for (int x = (row % 2) * 5; x < SHAPE_SIZE; x += 10)
            vline(b, x, y, y + 3, pal(hue, 14));
        hline(b, 0, y, LAST, pal(hue, 10));
    }
}

static void deco_back_stone(BITMAP *b, int hue)
{
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 13));
    // Four stones in a fixed layout, each inset one pixel so the darker background shows as mortar
    // between them.
    static const int stones[][4] = {{0, 0, 8, 6}, {10, 0, 19, 8}, {0, 8, 7, 19}, {9, 10, 19, 19}};
    for (const auto &s : stones) {
        rectfill(b, s[0] + 1, s[1] + 1, s[2] - 1, s[3] - 1, pal(hue, 11));
        hline(b, s[0] + 1, s[1] + 1, s[2] - 1, pal(hue, 9));
    }
    speckle(b, 0, 0, LAST, LAST, pal(hue, 14), 20);
}

static void deco_window(BITMAP *b, int hue)
{
    // The window sits on a slate back-brick wall drawn first.
    deco_back_brick(b, HUE_SLATE);
    rectfill(b, 4, 3, 15, 16, pal(HUE_BROWN, 10));
    rectfill(b, 5, 4, 14, 15, pal(hue, 6));
    rectfill(b, 5, 4, 9, 9, pal(hue, 4));
    hline(b, 5, 10, 14, pal(HUE_BROWN, 10));
    vline(b, 10, 4, 15, pal(HUE_BROWN, 10));
}

// Background pipe: along x when variant is 0, along y when 1.
static void deco_pipe(BITMAP *b, int hue, int variant)
{
    static const int shades[8] = {11, 9, 8, 8, 9, 10, 12, 13};
    for (int i = 0; i < 8; i++) {
        if (variant == 0)
            hline(b, 0, 6 + i, LAST, pal(hue, shades[i]));
        else
            vline(b, 6 + i, 0, LAST, pal(hue, shades[i]));
    }
    if (variant == 0)
        rectfill(b, 8, 5, 11, 14, pal(hue, 10));
    else
        rectfill(b, 5, 8, 14, 11, pal(hue, 10));
}

static void deco_chain(BITMAP *b, int hue)
{
    // Every 5 rows the chain alternates between an oval link and a straight bar.
    for (int y = 0; y < SHAPE_SIZE; y += 5) {
        if ((y / 5) % 2 == 0)
            ellipse(b, 9, y + 2, 2, 3, pal(hue, 7));
        else
            vline(b, 9, y, y + 4, pal(hue, 6));
    }
}

static void deco_torch(BITMAP *b, int hue)
{
    rectfill(b, 8, 10, 11, 18, pal(HUE_BROWN, 7));
    rectfill(b, 7, 9, 12, 10, pal(HUE_SLATE, 6));
    ellipsefill(b, 9, 6, 3, 4, pal(HUE_LRED, 3));
    ellipsefill(b, 9, 7, 2, 2, pal(HUE_YELLOW, 1));
    putpixel(b, 9, 1, pal(HUE_LRED, 5));
}

static void deco_mushroom(BITMAP *b, int hue)
{
    // Rows 13..19 are cleared to 0, cutting the ellipse to a cap; the stalk is then drawn into the
    // cleared part.
    ellipsefill(b, 9, 12, 7, 5, pal(hue, 7));
    rectfill(b, 0, 13, LAST, LAST, 0);
    hline(b, 3, 12, 15, pal(hue, 10));
    rectfill(b, 7, 13, 11, LAST, pal(HUE_WHITE, 9));
    vline(b, 11, 13, LAST, pal(HUE_WHITE, 12));
    putpixel(b, 6, 10, pal(HUE_WHITE, 5));
    putpixel(b, 12, 9, pal(HUE_WHITE, 5));
    putpixel(b, 9, 11, pal(HUE_WHITE, 5));
}

static void deco_stars(BITMAP *b, int hue)
{
    // Six faint random stars plus two small crosses.
    speckle(b, 0, 0, LAST, LAST, pal(hue, 10), 6);
    sparkle(b, 6, 5, 1, pal(hue, 6));
    sparkle(b, 14, 13, 1, pal(HUE_YELLOW, 8));
    putpixel(b, 6, 5, pal(hue, 3));
}

// Signpost arrow: variant 0 right, 1 left, 2 up, 3 down.
static void deco_arrow(BITMAP *b, int hue, int variant)
{
    // A right-pointing arrow painted on a board; the other three directions come from turning this
    // one picture.
    static const char *const rows[] = {
        "..........#.......",
        "..........##......",
        "#############.....",
        "##############....",
        "###############...",
        "##############....",
        "#############.....",
        "..........##......",
        "..........#.......",
        nullptr};
    // A scratch bitmap of the shape's size, because turn_into needs a source separate from its
    // target. It is freed at the end.
    BITMAP *right = create_bitmap_ex(8, SHAPE_SIZE, SHAPE_SIZE);
    clear_bitmap(right);
    rectfill(right, 1, 4, 17, 15, pal(HUE_BROWN, 11));
    rect(right, 1, 4, 17, 15, pal(HUE_BROWN, 13));
    const ink inks[] = {{'#', pal(hue, 8)}, {0, 0}};
    paint(right, 2, 6, rows, inks);
    // Clockwise turns: 128 points the arrow left, 192 (three quarters) up and 64 down. Variant 0
    // is copied unturned.
    static const int angles[4] = {0, 128, 192, 64};
    if (variant == 0)
        blit(right, b, 0, 0, 0, 0, SHAPE_SIZE, SHAPE_SIZE);
    else
        turn_into(b, right, angles[variant]);
    destroy_bitmap(right);
}

static void deco_crystals(BITMAP *b, int hue)
{
    static const int spikes[][3] = {{5, 9, 2}, {10, 4, 3}, {15, 10, 2}};
    for (const auto &s : spikes) {
        // Each spike is a triangle standing on the bottom edge, with a lighter centre line up to
        // its tip.
        triangle(b, s[0] - s[2], LAST, s[0] + s[2], LAST, s[0], s[1], pal(hue, 7));
        line(b, s[0], s[1], s[0], LAST, pal(hue, 4));
    }
}

static void deco_waterfall(BITMAP *b, int hue)
{
    // A pixel is light (shade 6) when (7x + 3y) mod 11 is under 4, otherwise dark (10), giving
    // slanted streaks. For example, (0, 0) gives 0 and is light; (1, 0) gives 7 and is dark.
    for (int x = 0; x < SHAPE_SIZE; x++)
        for (int y = 0; y < SHAPE_SIZE; y++)
            putpixel(b, x, y, pal(hue, ((x * 7 + y * 3) % 11 < 4) ? 6 : 10));
}

static void deco_cobweb(BITMAP *b, int hue)
{
    int c = pal(hue, 9);
    // Three strands and three arcs of radius 5, 10 and 15 all start at corner (0, 0).
    line(b, 0, 0, LAST, LAST, c);
    line(b, 0, 0, LAST, 8, c);
    line(b, 0, 0, 8, LAST, c);
    for (int r = 5; r < 20; r += 5)
        arc(b, 0, 0, itofix(0), itofix(64), r, c);
}

static void deco_bones(BITMAP *b, int hue)
{
    int c = pal(hue, 8);
    circlefill(b, 6, 14, 3, c);
    // Two pixels cleared to 0 are the skull's eye holes.
    putpixel(b, 5, 14, 0);
    putpixel(b, 7, 14, 0);
    line(b, 10, 18, 17, 13, c);
    circlefill(b, 10, 18, 1, c);
    circlefill(b, 17, 13, 1, c);
}

static void deco_fence(BITMAP *b, int hue)
{
    // Posts 3 pixels wide at x 2, 8 and 14, each with a point pixel on top, crossed by rails at
    // rows 9 and 15.
    for (int x = 2; x < SHAPE_SIZE; x += 6) {
        rectfill(b, x, 6, x + 2, LAST, pal(hue, 9));
        putpixel(b, x + 1, 5, pal(hue, 9));
    }
    hline(b, 0, 9, LAST, pal(hue, 11));
    hline(b, 0, 15, LAST, pal(hue, 11));
}

static void deco_panel(BITMAP *b, int hue)
{
    // A dark plate with a frame, two text lines and a green and a red indicator pixel.
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 13));
    rect(b, 1, 1, 18, 18, pal(hue, 11));
    hline(b, 4, 6, 15, pal(hue, 10));
    hline(b, 4, 9, 11, pal(hue, 10));
    putpixel(b, 14, 14, pal(HUE_LGREEN, 8));
    putpixel(b, 11, 14, pal(HUE_LRED, 8));
}

static void deco_back_earth(BITMAP *b, int hue)
{
    // Dark earth broken up by lighter and darker speckles.
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 13));
    speckle(b, 0, 0, LAST, LAST, pal(hue, 11), 30);
    speckle(b, 0, 0, LAST, LAST, pal(hue, 15), 20);
}

static void deco_back_wood(BITMAP *b, int hue)
{
    // Planks 5 pixels wide, each with a dark seam on its left and a grain streak whose position
    // follows x mod 7.
    for (int x = 0; x < SHAPE_SIZE; x += 5) {
        rectfill(b, x, 0, x + 4, LAST, pal(hue, 11));
        vline(b, x, 0, LAST, pal(hue, 14));
        vline(b, x + 2, 3 + x % 7, 9 + x % 7, pal(hue, 12));
    }
}

// ---------------------------------------------------------------------------
// Semi-solid (cells 32..63): thin ledges at the top of the cell, open below.
// ---------------------------------------------------------------------------

static void ledge_bar(BITMAP *b, int hue, int height)
{
    // Fills rows 0..height-1, with light top rows and a dark last row, and puts a darker shadow
    // row just below at row height. Everything lower stays open.
    rectfill(b, 0, 0, LAST, height - 1, pal(hue, 4));
    hline(b, 0, 0, LAST, pal(hue, 0));
    hline(b, 0, 1, LAST, pal(hue, 2));
    hline(b, 0, height - 1, LAST, pal(hue, 9));
    hline(b, 0, height, LAST, pal(hue, 12));
}

static void semi_plank(BITMAP *b, int hue)
{
    // A 5-row ledge with seams every 7 pixels from x 6, two nail heads, and two brackets slanting
    // in to row 10.
    ledge_bar(b, hue, 5);
    for (int x = 6; x < SHAPE_SIZE; x += 7)
        vline(b, x, 1, 4, pal(hue, 9));
    putpixel(b, 3, 2, pal(hue, 10));
    putpixel(b, 16, 2, pal(hue, 10));
    line(b, 3, 6, 7, 10, pal(hue, 8));
    line(b, 16, 6, 12, 10, pal(hue, 8));
}

static void semi_ledge(BITMAP *b, int hue)
{
    ledge_bar(b, hue, 6);
    speckle(b, 0, 2, LAST, 4, pal(hue, 7), 8);
    vline(b, 9, 1, 5, pal(hue, 9));
    triangle(b, 5, 6, 14, 6, 9, 10, pal(hue, 8));
}

static void semi_grate(BITMAP *b, int hue)
{
    rectfill(b, 0, 0, LAST, 4, pal(hue, 9));
    hline(b, 0, 0, LAST, pal(hue, 1));
    hline(b, 0, 4, LAST, pal(hue, 3));
    for (int x = 1; x < SHAPE_SIZE; x += 3)
        vline(b, x, 1, 3, pal(hue, 3));
    hline(b, 0, 5, LAST, pal(hue, 11));
}

static void semi_ice(BITMAP *b, int hue)
{
    // Icicles every 5 pixels from x 2, each 3 + (3x mod 5) long with a light tip. At x 2 that is 3
    // + 1 = 4.
    ledge_bar(b, hue, 5);
    for (int x = 2; x < SHAPE_SIZE; x += 5) {
        int len = 3 + (x * 3) % 5;
        vline(b, x, 5, 5 + len, pal(hue, 4));
        putpixel(b, x, 5 + len, pal(hue, 1));
    }
}

static void semi_moss(BITMAP *b, int hue)
{
    // A grey stone ledge with moss growing down 1..3 rows from the top and strands hanging below
    // it every 6 pixels.
    ledge_bar(b, HUE_LGREY, 6);
    for (int x = 0; x < SHAPE_SIZE; x++)
        vline(b, x, 0, 1 + (x * 7) % 3, pal(hue, 3 + x % 3));
    for (int x = 3; x < SHAPE_SIZE; x += 6)
        vline(b, x, 6, 8 + x % 4, pal(hue, 6));
}

static void semi_gold(BITMAP *b, int hue)
{
    // A 6-row gold bar with red studs every 5 pixels and a pendant triangle hanging under its
    // middle.
    rectfill(b, 0, 0, LAST, 5, pal(hue, 4));
    hline(b, 0, 0, LAST, pal(hue, 0));
    hline(b, 0, 1, LAST, pal(hue, 2));
    hline(b, 0, 5, LAST, pal(hue, 9));
    for (int x = 2; x < SHAPE_SIZE; x += 5) {
        putpixel(b, x, 3, pal(HUE_LRED, 2));
        putpixel(b, x + 1, 3, pal(hue, 7));
    }
    triangle(b, 3, 6, 16, 6, 9, 11, pal(hue, 6));
    line(b, 9, 6, 9, 11, pal(hue, 3));
}

static void semi_cloud(BITMAP *b, int hue)
{
    static const int puffs[][3] = {{4, 5, 4}, {10, 4, 5}, {16, 5, 4}};
    for (const auto &p : puffs)
        circlefill(b, p[0], p[1], p[2], pal(hue, 4));
    for (const auto &p : puffs)
        circlefill(b, p[0] - 1, p[1] - 1, p[2] - 2, pal(hue, 1));
    // The middle puff reaches above row 0. Clearing row 0 and lighting row 1 gives the ledge a
    // flat top.
    rectfill(b, 0, 0, LAST, 0, 0);
    hline(b, 0, 1, LAST, pal(hue, 0));
}

static void semi_bridge(BITMAP *b, int hue)
{
    // A rope line, slats 3 wide every 4 pixels, and a second rope under them.
    hline(b, 0, 1, LAST, pal(HUE_BROWN, 7));
    for (int x = 0; x < SHAPE_SIZE; x += 4) {
        rectfill(b, x, 2, x + 2, 5, pal(hue, 4));
        hline(b, x, 2, x + 2, pal(hue, 1));
    }
    hline(b, 0, 6, LAST, pal(HUE_BROWN, 8));
}

static void semi_mushroom(BITMAP *b, int hue)
{
    ellipsefill(b, 9, 5, 10, 5, pal(hue, 4));
    // Clears the lower half of the cap ellipse and its top row, leaving a flat-topped cap on rows
    // 1..5. The stem is drawn into the cleared part.
    rectfill(b, 0, 6, LAST, 10, 0);
    hline(b, 0, 0, LAST, 0);
    hline(b, 2, 1, 17, pal(hue, 1));
    circlefill(b, 5, 3, 1, pal(HUE_WHITE, 1));
    circlefill(b, 13, 3, 1, pal(HUE_WHITE, 1));
    rectfill(b, 7, 6, 12, LAST, pal(HUE_WHITE, 6));
    vline(b, 12, 6, LAST, pal(HUE_WHITE, 10));
}

// Ladder: variant 0 top end, 1 middle, 2 bottom end.
static void semi_ladder(BITMAP *b, int hue, int variant)
{
    // Middle pieces run the rails over all rows so stacked pieces join. The top end starts them at
    // row 2 under two knobs; the bottom end stops them at 17 above two feet. Rungs are at rows 2,
    // 8 and 14 in every piece.
    int top = variant == 0 ? 2 : 0, bottom = variant == 2 ? 17 : LAST;
    for (int side = 0; side < 2; side++) {
        int x = side ? 15 : 3;
        rectfill(b, x, top, x + 1, bottom, pal(hue, 4));
        vline(b, x, top, bottom, pal(hue, 1));
    }
    for (int y = 2; y < SHAPE_SIZE; y += 6) {
        hline(b, 5, y, 14, pal(hue, 3));
        hline(b, 5, y + 1, 14, pal(hue, 8));
    }
    if (variant == 0) {
        circlefill(b, 4, 2, 1, pal(hue, 2));
        circlefill(b, 16, 2, 1, pal(hue, 2));
    }
    if (variant == 2) {
        rectfill(b, 2, 18, 5, LAST, pal(HUE_SLATE, 6));
        rectfill(b, 14, 18, 17, LAST, pal(HUE_SLATE, 6));
    }
}

// ---------------------------------------------------------------------------
// Bombable (cells 64..95): solid blocks full of cracks, or plainly explosive.
// ---------------------------------------------------------------------------

static void solid_rock(BITMAP *b, int hue);
// Declared early because the bombable styles draw a plain rock or brick and then crack it, and
// both are defined with the solids further down.
static void solid_brick(BITMAP *b, int hue);

// Five cracks: one down from the top middle, two fanning down-left and down-right from (10, 9),
// and two running in from the left and right edges.
static void cracks_over(BITMAP *b, int c)
{
    crack(b, 10, 0, 0, 1, 10, c);
    crack(b, 10, 9, 1, 1, 9, c);
    crack(b, 10, 9, -1, 1, 8, c);
    crack(b, 0, 7, 1, 0, 8, c);
    crack(b, 19, 13, -1, 0, 6, c);
}

static void bomb_cracked(BITMAP *b, int hue)
{
    solid_rock(b, hue);
    cracks_over(b, pal(hue, 15));
    // A red and a yellow pixel mark where the cracks meet.
    putpixel(b, 10, 9, pal(HUE_LRED, 4));
    putpixel(b, 11, 10, pal(HUE_YELLOW, 6));
}

static void bomb_cracked_brick(BITMAP *b, int hue)
{
    solid_brick(b, hue);
    cracks_over(b, pal(HUE_SLATE, 15));
}

static void bomb_tnt(BITMAP *b, int hue)
{
    // A brown crate with a band of the hue across rows 7..12 carrying "TNT" in white, and slanted
    // planks above and below.
    raised_box(b, 0, 0, LAST, LAST, HUE_BROWN, 5);
    rect(b, 2, 2, 17, 17, pal(HUE_BROWN, 9));
    rectfill(b, 2, 7, 17, 12, pal(hue, 3));
    hline(b, 2, 7, 17, pal(hue, 0));
    micro_text(b, 3, 7, "TNT", pal(HUE_WHITE, 0));
    line(b, 3, 3, 16, 6, pal(HUE_BROWN, 8));
    line(b, 3, 13, 16, 16, pal(HUE_BROWN, 8));
}

static void bomb_barrel(BITMAP *b, int hue)
{
    rectfill(b, 2, 0, 17, LAST, pal(hue, 4));
    vline(b, 3, 0, LAST, pal(hue, 1));
    vline(b, 4, 0, LAST, pal(hue, 2));
    vline(b, 16, 0, LAST, pal(hue, 8));
    vline(b, 17, 0, LAST, pal(hue, 10));
    // The loop steps by 15, so hoops sit at y 2 and 17. A yellow warning triangle with a dark mark
    // goes between them.
    for (int y = 2; y < SHAPE_SIZE; y += 15) {
        hline(b, 2, y, 17, pal(HUE_SLATE, 4));
        hline(b, 2, y + 1, 17, pal(HUE_SLATE, 8));
    }
    triangle(b, 9, 5, 5, 13, 14, 13, pal(HUE_YELLOW, 1));
    vline(b, 9, 7, 10, pal(HUE_SLATE, 14));
    putpixel(b, 9, 12, pal(HUE_SLATE, 14));
}

// ---------------------------------------------------------------------------
// Breakable (cells 96..127): fragile-looking, one shot breaks them.
// ---------------------------------------------------------------------------

static void break_glass(BITMAP *b, int hue)
{
    // A dark pane in a lighter frame with three diagonal glints and a white corner highlight.
    rectfill(b, 1, 1, 18, 18, pal(hue, 13));
    rect(b, 0, 0, LAST, LAST, pal(hue, 4));
    rect(b, 1, 1, 18, 18, pal(hue, 9));
    line(b, 3, 10, 10, 3, pal(hue, 2));
    line(b, 4, 12, 12, 4, pal(hue, 6));
    line(b, 9, 16, 16, 9, pal(hue, 5));
    putpixel(b, 4, 4, pal(HUE_WHITE, 0));
}

static void break_thin_brick(BITMAP *b, int hue)
{
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 11));
    for (int row = 0; row < 4; row++) {
        int y = row * 5;
        // Odd rows start at x -5, so their bricks straddle the left edge and the joints alternate.
        // Each brick is 8 wide with a 2-pixel gap on the darker fill, and two cracks run across.
        for (int x = (row % 2) ? -5 : 0; x < SHAPE_SIZE; x += 10) {
            raised_box(b, x + 1, y + 1, x + 8, y + 3, hue, 3);
        }
    }
    crack(b, 4, 2, 1, 1, 6, pal(hue, 13));
    crack(b, 15, 10, -1, 1, 7, pal(hue, 13));
}

static void break_crystal(BITMAP *b, int hue)
{
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 12));
    // Four triangles from the edges meet at (9, 9), each in its own shade, so the block reads as a
    // cut facet; the two diagonals mark the ridges.
    triangle(b, 0, 0, LAST, 0, 9, 9, pal(hue, 3));
    triangle(b, 0, 0, 0, LAST, 9, 9, pal(hue, 5));
    triangle(b, LAST, 0, LAST, LAST, 9, 9, pal(hue, 8));
    triangle(b, 0, LAST, LAST, LAST, 9, 9, pal(hue, 10));
    line(b, 0, 0, LAST, LAST, pal(hue, 1));
    line(b, LAST, 0, 0, LAST, pal(hue, 6));
    putpixel(b, 5, 3, pal(HUE_WHITE, 0));
}

static void break_ice(BITMAP *b, int hue)
{
    // Pale ice with two glints and two cracks running in from the bottom and right edges.
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 5));
    rect(b, 0, 0, LAST, LAST, pal(hue, 2));
    line(b, 2, 8, 8, 2, pal(hue, 0));
    line(b, 2, 12, 12, 2, pal(hue, 1));
    crack(b, 11, 19, 0, -1, 9, pal(hue, 9));
    crack(b, 19, 6, -1, 0, 7, pal(hue, 9));
}

static void break_crate(BITMAP *b, int hue)
{
    // A crate with a frame and two doubled diagonal braces, one light and one dark line each.
    raised_box(b, 0, 0, LAST, LAST, hue, 4);
    rect(b, 2, 2, 17, 17, pal(hue, 8));
    line(b, 3, 3, 16, 16, pal(hue, 2));
    line(b, 3, 4, 15, 16, pal(hue, 7));
    line(b, 16, 3, 3, 16, pal(hue, 2));
    line(b, 16, 4, 4, 16, pal(hue, 7));
    crack(b, 14, 2, 0, 1, 5, pal(hue, 11));
}

// ---------------------------------------------------------------------------
// Solid (cells 128..1023)
// ---------------------------------------------------------------------------

static void solid_earth(BITMAP *b, int hue)
{
    // Base shade 6 with darker, lighter and a few grey speckles, then the rim.
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 6));
    speckle(b, 0, 0, LAST, LAST, pal(hue, 9), 40);
    speckle(b, 0, 0, LAST, LAST, pal(hue, 3), 14);
    speckle(b, 0, 0, LAST, LAST, pal(HUE_LGREY, 6), 5);
    block_rim(b, hue, 6);
}

static void grass_top(BITMAP *b, int hue)
{
    for (int x = 0; x < SHAPE_SIZE; x++) {
        // Per column, grass reaches 4..6 rows down following (5x + x/3) mod 3, with a dark pixel
        // at its bottom and a bright top row, plus bright blades every 3 pixels on row 1. Used by
        // solid grass and the top-edge earth pieces.
        int depth = 4 + (x * 5 + x / 3) % 3;
        vline(b, x, 0, depth, pal(hue, 4));
        putpixel(b, x, depth, pal(hue, 8));
        putpixel(b, x, 0, pal(hue, 0));
    }
    for (int x = 1; x < SHAPE_SIZE; x += 3)
        putpixel(b, x, 1, pal(hue, 1));
}

static void solid_grass(BITMAP *b, int hue)
{
    // The earth is always brown; the block's hue tints only the grass, which is how the table gets
    // magenta and yellow grass.
    solid_earth(b, HUE_BROWN);
    grass_top(b, hue);
}

static void solid_snow(BITMAP *b, int hue)
{
    // Snow 3..5 rows deep, following (7x) mod 3, over slate rock. Every fifth column is a shade
    // darker.
    solid_rock(b, HUE_SLATE);
    for (int x = 0; x < SHAPE_SIZE; x++) {
        int depth = 3 + (x * 7) % 3;
        vline(b, x, 0, depth, pal(hue, 1 + (x % 5 == 0)));
        putpixel(b, x, depth, pal(hue, 6));
    }
}

static void solid_cobble(BITMAP *b, int hue)
{
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 12));
    // Six pebbles, each a dark disc with a lighter inset and a highlight, on a dark mortar fill.
    static const int stones[][3] = {{4, 4, 4}, {13, 3, 4}, {9, 10, 4}, {3, 14, 4}, {15, 13, 4}, {9, 18, 3}};
    for (const auto &s : stones) {
        circlefill(b, s[0], s[1], s[2], pal(hue, 7));
        circlefill(b, s[0] - 1, s[1] - 1, s[2] - 2, pal(hue, 4));
        putpixel(b, s[0] - 2, s[1] - 2, pal(hue, 1));
    }
    block_rim(b, hue, 6);
}

static void solid_mossy(BITMAP *b, int hue)
{
    // Grey cobbles with dense moss over the top 8 rows and sparse moss below.
    solid_cobble(b, HUE_LGREY);
    speckle(b, 0, 0, LAST, 8, pal(hue, 5), 26);
    speckle(b, 0, 8, LAST, LAST, pal(hue, 7), 10);
}

// Big dressed stones, two by two.
static void solid_castle(BITMAP *b, int hue)
{
    for (int i = 0; i < 4; i++) {
        // Four 10-pixel stones. The top-right and bottom-left (i 1 and 2) are a shade darker,
        // giving a chequer.
        int x = (i % 2) * 10, y = (i / 2) * 10;
        raised_box(b, x, y, x + 9, y + 9, hue, 5 + (i == 1 || i == 2));
        speckle(b, x + 2, y + 2, x + 7, y + 7, pal(hue, 8), 3);
    }
}

static void solid_brick(BITMAP *b, int hue)
{
    rectfill(b, 0, 0, LAST, LAST, pal(HUE_LGREY, 9));
    for (int row = 0; row < 4; row++) {
        int y = row * 5;
        // Courses of bricks 9 wide and 4 tall on light grey mortar, offset by 5 on odd rows.
        for (int x = (row % 2) ? -5 : 0; x < SHAPE_SIZE; x += 10)
            raised_box(b, x, y, x + 8, y + 3, hue, 4 + (x + row) % 2);
    }
}

static void solid_metal(BITMAP *b, int hue)
{
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 5));
    block_rim(b, hue, 5);
    // Ribs every 3 rows from 3 to 15, lighter above row 9 and darker below. Each rivet is a bright
    // pixel with a shadow pixel below-right.
    for (int y = 3; y < 17; y += 3)
        hline(b, 5, y, 14, pal(hue, y < 9 ? 3 : 7));
    static const int rivets[4][2] = {{3, 3}, {16, 3}, {3, 16}, {16, 16}};
    for (const auto &r : rivets) {
        putpixel(b, r[0], r[1], pal(hue, 0));
        putpixel(b, r[0] + 1, r[1] + 1, pal(hue, 11));
    }
}

static void solid_rock(BITMAP *b, int hue)
{
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 7));
    // Four corner triangles and one across the middle, shaded 6, 7, 8 and 6, with 5 for the middle
    // one.
    static const int facets[][6] = {{0, 0, 12, 0, 0, 9}, {12, 0, 19, 0, 19, 11}, {0, 19, 9, 19, 0, 10},
                                    {19, 19, 8, 19, 19, 12}, {6, 6, 14, 5, 10, 13}};
    for (int i = 0; i < 5; i++) {
        const int *f = facets[i];
        triangle(b, f[0], f[1], f[2], f[3], f[4], f[5], pal(hue, i == 4 ? 5 : 6 + i % 3));
    }
    speckle(b, 0, 0, LAST, LAST, pal(hue, 11), 18);
    block_rim(b, hue, 7);
}

static void solid_lava_rock(BITMAP *b, int hue)
{
    // Slate rock split by three glowing cracks, two in the hue and one yellow.
    solid_rock(b, HUE_SLATE);
    crack(b, 2, 4, 1, 1, 9, pal(hue, 2));
    crack(b, 17, 3, -1, 1, 12, pal(hue, 1));
    crack(b, 4, 17, 1, 0, 8, pal(HUE_YELLOW, 3));
}

static void solid_sand(BITMAP *b, int hue)
{
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 4));
    // Ripple lines every 5 rows from row 3, bent by up to 1 pixel by a sine of x + y.
    for (int y = 3; y < SHAPE_SIZE; y += 5)
        for (int x = 0; x < SHAPE_SIZE; x++)
            putpixel(b, x, y + (int)(1.5 * sin((x + y) * 0.5)), pal(hue, 7));
    speckle(b, 0, 0, LAST, LAST, pal(hue, 1), 12);
    block_rim(b, hue, 4);
}

static void solid_wood(BITMAP *b, int hue)
{
    // Four planks of 5 rows, each with a grain streak shifted by y mod 7 and a nail pixel at each
    // end.
    for (int y = 0; y < SHAPE_SIZE; y += 5) {
        raised_box(b, 0, y, LAST, y + 4, hue, 5);
        hline(b, 3 + y % 7, y + 2, 9 + y % 7, pal(hue, 7));
        putpixel(b, 2, y + 2, pal(hue, 10));
        putpixel(b, 17, y + 2, pal(hue, 10));
    }
}

static void solid_ice(BITMAP *b, int hue)
{
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 4));
    // Three diagonal reflection lines on pale ice, then the rim.
    line(b, 3, 9, 9, 3, pal(hue, 0));
    line(b, 3, 13, 13, 3, pal(hue, 1));
    line(b, 10, 16, 16, 10, pal(hue, 2));
    block_rim(b, hue, 4);
}

static void solid_gold(BITMAP *b, int hue)
{
    // A gold block with an inset raised square, a diagonal glint and a white highlight.
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 4));
    block_rim(b, hue, 4);
    raised_box(b, 4, 4, 15, 15, hue, 3);
    line(b, 5, 9, 9, 5, pal(hue, 0));
    putpixel(b, 6, 6, pal(HUE_WHITE, 0));
}

static void solid_marble(BITMAP *b, int hue)
{
    // Three wandering veins across a pale base.
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 2));
    crack(b, 0, 5, 1, 1, 14, pal(hue, 7));
    crack(b, 8, 0, 1, 1, 12, pal(hue, 6));
    crack(b, 19, 4, -1, 1, 10, pal(hue, 8));
    block_rim(b, hue, 3);
}

static void solid_crystal(BITMAP *b, int hue)
{
    // The breakable crystal picture with the solid rim added, which sets it apart from the
    // breakable one.
    break_crystal(b, hue);
    block_rim(b, hue, 5);
}

static void solid_hazard(BITMAP *b, int hue)
{
    // Diagonal stripes 5 pixels wide: pixels where (x + y) / 5 is odd are dark slate, the rest the
    // hue.
    for (int y = 0; y < SHAPE_SIZE; y++)
        for (int x = 0; x < SHAPE_SIZE; x++)
            putpixel(b, x, y, ((x + y) / 5) % 2 ? pal(HUE_SLATE, 13) : pal(hue, 2));
    block_rim(b, HUE_LGREY, 5);
}

static void solid_panel(BITMAP *b, int hue)
{
    // A dark screen with two text lines. Lights at x 4, 7, 10 and 13 alternate between green
    // shades 2 and 10.
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 7));
    block_rim(b, hue, 6);
    rectfill(b, 4, 4, 15, 10, pal(hue, 12));
    hline(b, 5, 6, 12, pal(hue, 3));
    hline(b, 5, 8, 9, pal(hue, 3));
    for (int x = 4; x < 16; x += 3)
        putpixel(b, x, 14, pal(HUE_LGREEN, 2 + (x % 2) * 8));
}

// ---------------------------------------------------------------------------
// Row families and special solids
// ---------------------------------------------------------------------------

// Steel girder laid in rows: variant 0 left end, 1 middle, 2 right end.
static void solid_girder(BITMAP *b, int hue, int variant)
{
    // Truss diagonals repeat every 10 pixels between a top flange (rows 0..3) and a bottom flange
    // (rows 16..19). The left end adds a plate over x 0..3 and the right end one over 16..19; the
    // middle piece has neither, so it joins its neighbours.
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 12));
    for (int x = -10; x < SHAPE_SIZE; x += 10) {
        line(b, x, 16, x + 10, 3, pal(hue, 5));
        line(b, x + 1, 16, x + 11, 3, pal(hue, 7));
        line(b, x + 10, 16, x, 3, pal(hue, 6));
    }
    raised_box(b, 0, 0, LAST, 3, hue, 4);
    raised_box(b, 0, 16, LAST, LAST, hue, 5);
    if (variant == 0)
        raised_box(b, 0, 0, 3, LAST, hue, 4);
    if (variant == 2)
        raised_box(b, 16, 0, LAST, LAST, hue, 5);
}

// Log laid in rows: variant 0 left end, 1 middle, 2 right end.
static void solid_log(BITMAP *b, int hue, int variant)
{
    // One shade per row, light near the top and dark at the bottom, so the log looks round. Knots
    // at x 2, 8 and 14 sit on rows set by x mod 9. End pieces add the cut face, centred at x 4 on
    // the left end or 15 on the right.
    static const int shades[20] = {10, 4, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 8, 9, 10, 12};
    for (int y = 0; y < SHAPE_SIZE; y++)
        hline(b, 0, y, LAST, pal(hue, shades[y]));
    for (int x = 2; x < SHAPE_SIZE; x += 6)
        hline(b, x, 6 + x % 9, x + 3, pal(hue, 10));
    if (variant == 1)
        return;
    int cx = variant == 0 ? 4 : 15;
    ellipsefill(b, cx, 9, 4, 9, pal(HUE_GOLD, 5));
    ellipse(b, cx, 9, 2, 5, pal(HUE_BROWN, 4));
    ellipse(b, cx, 9, 4, 9, pal(HUE_BROWN, 8));
    putpixel(b, cx, 9, pal(HUE_BROWN, 6));
}

// The stone a shot Block Walker turns into: its face, set in a block.
static void solid_walker_stone(BITMAP *b, int hue)
{
    // An earthy block with two eye slits, slanted brows and a two-row mouth.
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 6));
    speckle(b, 0, 0, LAST, LAST, pal(hue, 9), 20);
    block_rim(b, hue, 6);
    rectfill(b, 4, 6, 8, 8, pal(hue, 12));
    rectfill(b, 11, 6, 15, 8, pal(hue, 12));
    line(b, 3, 4, 8, 5, pal(hue, 11));
    line(b, 16, 4, 11, 5, pal(hue, 11));
    hline(b, 6, 13, 13, pal(hue, 12));
    hline(b, 6, 14, 13, pal(hue, 3));
}

// Solid, but the game shows it as empty: a ghostly chequer the editor can see.
static void solid_ghost(BITMAP *b, int hue)
{
    // Every other pixel in a chequer, two-pixel dashes every 4 pixels along all four edges, and a
    // "?" in the middle.
    for (int y = 0; y < SHAPE_SIZE; y++)
        for (int x = (y % 2); x < SHAPE_SIZE; x += 2)
            putpixel(b, x, y, pal(hue, 11));
    for (int i = 0; i < SHAPE_SIZE; i += 4) {
        hline(b, i, 0, i + 1, pal(hue, 3));
        hline(b, i, LAST, i + 1, pal(hue, 3));
        vline(b, 0, i, i + 1, pal(hue, 3));
        vline(b, LAST, i, i + 1, pal(hue, 3));
    }
    micro_text(b, 8, 8, "?", pal(hue, 1));
}

// Key colours 0..3 (the key creator's choice): red, blue, green, yellow.
static const int key_hues[4] = {HUE_LRED, HUE_LBLUE, HUE_LGREEN, HUE_YELLOW};

static void keyhole_plate(BITMAP *b, int hue, int x1, int y1, int x2, int y2)
{
    // The raised plate comes first. The keyhole is a round top at y1 + 5 and a wedge down to y2 -
    // 2, in the darkest slate.
    raised_box(b, x1, y1, x2, y2, hue, 3);
    int cx = (x1 + x2) / 2;
    circlefill(b, cx, y1 + 5, 2, pal(HUE_SLATE, 15));
    triangle(b, cx, y1 + 5, cx - 2, y2 - 2, cx + 2, y2 - 2, pal(HUE_SLATE, 15));
}

// Locked blocks: variant 0 plain, 136 and 139 the walls the lock is set into.
static void solid_lock(BITMAP *b, int hue, int variant)
{
    // variant names the wall the lock sits in: 136 gives a grey castle wall, 139 a grey metal
    // plate. There the key hue colours only the plate. Any other value gives a plain block in the
    // key's hue.
    if (variant == 136) {
        solid_castle(b, HUE_LGREY);
        keyhole_plate(b, hue, 5, 4, 14, 15);
    } else if (variant == 139) {
        solid_metal(b, HUE_LGREY);
        keyhole_plate(b, hue, 5, 4, 14, 15);
    } else {
        rectfill(b, 0, 0, LAST, LAST, pal(hue, 6));
        block_rim(b, hue, 6);
        keyhole_plate(b, hue, 4, 3, 15, 16);
    }
}

// ---------------------------------------------------------------------------
// Pipe families: a piece joins some of its four sides; ends carry a flange.
// ---------------------------------------------------------------------------

enum { JOIN_UP = 1, JOIN_DOWN = 2, JOIN_LEFT = 4, JOIN_RIGHT = 8, JOINT_RING = 16, END_CAP = 32 };

// The sixteen pieces of a pipe family, by offset from its first number.
static const int pipe_pieces[17] = {
    JOIN_RIGHT | JOIN_DOWN,                 // top-left corner
    JOIN_LEFT | JOIN_DOWN,                  // top-right corner
    JOIN_RIGHT | JOIN_UP,                   // bottom-left corner
    JOIN_LEFT | JOIN_UP,                    // bottom-right corner
    JOIN_UP | JOIN_DOWN,                    // vertical edge
    JOIN_UP | JOIN_DOWN | JOINT_RING,       // vertical edge with a joint
    JOIN_LEFT | JOIN_RIGHT,                 // horizontal edge
    JOIN_LEFT | JOIN_RIGHT | JOINT_RING,    // horizontal edge with a joint
    JOIN_LEFT | JOIN_RIGHT | JOIN_DOWN,     // tees
    JOIN_LEFT | JOIN_RIGHT | JOIN_UP,
    JOIN_UP | JOIN_DOWN | JOIN_RIGHT,
    JOIN_UP | JOIN_DOWN | JOIN_LEFT,
    JOIN_LEFT | END_CAP,                    // right end of a row
    JOIN_UP | END_CAP,                      // bottom end of a column
    JOIN_RIGHT | END_CAP,                   // left end of a row
    JOIN_DOWN | END_CAP,                    // top end of a column
    JOIN_UP | JOIN_DOWN | JOIN_LEFT | JOIN_RIGHT,
};

// The pipe covers columns or rows 3..16 of the cell; pipe_shades has one entry per line across, 14
// in all.
static const int PIPE_LO = 3, PIPE_HI = 16;     // the pipe's width across the cell

// A dark edge line, the brightest lines just inside it, then darker toward the far side, so pipes
// look lit from the top or left.
static const int pipe_shades[PIPE_HI - PIPE_LO + 1] = {9, 2, 0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 10, 12};

// Draws the 14 lines from `from` to `to`, inclusive: vertical lines for a vertical run, horizontal
// otherwise.
static void pipe_run(BITMAP *b, int hue, int vertical, int from, int to)
{
    for (int i = 0; i <= PIPE_HI - PIPE_LO; i++) {
        int c = pal(hue, pipe_shades[i]);
        if (vertical)
            vline(b, PIPE_LO + i, from, to, c);
        else
            hline(b, from, PIPE_LO + i, to, c);
    }
}

// A collar 3 pixels thick starting at `at` and reaching 2 pixels past the pipe on each side, from
// 1 to 18.
static void pipe_flange(BITMAP *b, int hue, int vertical, int at)
{
    if (vertical) {
        raised_box(b, PIPE_LO - 2, at, PIPE_HI + 2, at + 2, hue, 3);
    } else {
        raised_box(b, at, PIPE_LO - 2, at + 2, PIPE_HI + 2, hue, 3);
    }
}

static void solid_pipe(BITMAP *b, int hue, int piece)
{
    // `piece` indexes pipe_pieces, so it must be 0..16. On a joined side a run reaches the cell
    // edge; on the other it stops at the pipe's own edge. Piece 0 (right and down) draws a
    // horizontal run over x 3..19 and a vertical run over y 3..19, and because both exist, a box
    // over 3..16 covers where they cross.
    int joins = pipe_pieces[piece];
    int vertical = (joins & (JOIN_UP | JOIN_DOWN)) != 0;
    int horizontal = (joins & (JOIN_LEFT | JOIN_RIGHT)) != 0;
    if (horizontal)
        pipe_run(b, hue, 0, joins & JOIN_LEFT ? 0 : PIPE_LO, joins & JOIN_RIGHT ? LAST : PIPE_HI);
    if (vertical)
        pipe_run(b, hue, 1, joins & JOIN_UP ? 0 : PIPE_LO, joins & JOIN_DOWN ? LAST : PIPE_HI);
    if (vertical && horizontal)
        raised_box(b, PIPE_LO, PIPE_LO, PIPE_HI, PIPE_HI, hue, 3);
    // The joint ring sits across the middle at 8. It is drawn across a vertical run whenever the
    // piece joins up or down.
    if (joins & JOINT_RING)
        pipe_flange(b, hue, vertical, 8);
    // An end cap puts its collar at the open end, opposite its join: a piece joined on the left
    // gets it at x 15..17, and one joined above at y 15..17.
    if (joins & END_CAP) {
        if (joins & JOIN_LEFT)
            pipe_flange(b, hue, 0, 15);
        if (joins & JOIN_RIGHT)
            pipe_flange(b, hue, 0, 2);
        if (joins & JOIN_UP)
            pipe_flange(b, hue, 1, 15);
        if (joins & JOIN_DOWN)
            pipe_flange(b, hue, 1, 2);
    }
}

// ---------------------------------------------------------------------------
// Earth box family: grass on its top row, a rim on its other sides.
// ---------------------------------------------------------------------------

enum { EDGE_TOP = 1, EDGE_BOTTOM = 2, EDGE_LEFT = 4, EDGE_RIGHT = 8 };

// Indexed by piece: 0..7 are corners and edges; 8..16 have no edge.
static const int earth_pieces[17] = {
    EDGE_TOP | EDGE_LEFT, EDGE_TOP | EDGE_RIGHT, EDGE_BOTTOM | EDGE_LEFT, EDGE_BOTTOM | EDGE_RIGHT,
    EDGE_LEFT, EDGE_RIGHT, EDGE_TOP, EDGE_BOTTOM,
    0, 0, 0, 0, 0, 0, 0, 0, 0
};

// Fill and speckles, then by `extra` one buried thing: 1 three pebbles, 2 a crack, 3 a gem, 4 an
// oval with a line through it; 0 adds nothing. Positions come from noise, which add_block seeds
// per shape.
static void earth_fill(BITMAP *b, int hue, int extra)
{
    rectfill(b, 0, 0, LAST, LAST, pal(hue, 6));
    speckle(b, 0, 0, LAST, LAST, pal(hue, 9), 36);
    speckle(b, 0, 0, LAST, LAST, pal(hue, 4), 12);
    if (extra == 1)
        for (int i = 0; i < 3; i++)
            ball(b, 3 + noise(14), 3 + noise(14), 2, HUE_LGREY, 4);
    if (extra == 2)
        crack(b, 2 + noise(6), 0, 1, 1, 14, pal(hue, 11));
    if (extra == 3) {
        triangle(b, 9, 6, 6, 10, 12, 10, pal(HUE_LCYAN, 2));
        triangle(b, 6, 10, 12, 10, 9, 13, pal(HUE_LCYAN, 6));
    }
    if (extra == 4) {
        ellipse(b, 9, 10, 5, 3, pal(HUE_WHITE, 7));
        line(b, 5, 10, 14, 10, pal(HUE_WHITE, 7));
    }
}

static void solid_earth_piece(BITMAP *b, int hue, int piece)
{
    // Pieces 16 and up get no edges. Pieces 8..11 get extras 1..4 (piece 9 gets 2, a crack); all
    // other pieces get plain fill.
    int edges = piece < 16 ? earth_pieces[piece] : 0;
    earth_fill(b, hue, piece >= 8 && piece < 12 ? piece - 7 : 0);
    // The left edge is light, the right dark, and the bottom is a row of small grey stones at
    // alternating heights.
    if (edges & EDGE_LEFT) {
        vline(b, 0, 0, LAST, pal(hue, 1));
        vline(b, 1, 0, LAST, pal(hue, 3));
        vline(b, 2, 0, LAST, pal(hue, 4));
    }
    if (edges & EDGE_RIGHT) {
        vline(b, LAST, 0, LAST, pal(hue, 14));
        vline(b, LAST - 1, 0, LAST, pal(hue, 11));
        vline(b, LAST - 2, 0, LAST, pal(hue, 9));
    }
    if (edges & EDGE_BOTTOM) {
        for (int x = 0; x < SHAPE_SIZE; x += 4)
            raised_box(b, x, 15 + (x / 4) % 2, x + 3, LAST, HUE_LGREY, 6);
    }
    // Grass comes after the side rims and covers their top rows. The corners are cleared to 0
    // last, so nothing draws over them again.
    if (edges & EDGE_TOP)
        grass_top(b, HUE_GREEN);
    // Rounded outer corners.
    if ((edges & EDGE_TOP) && (edges & EDGE_LEFT))
        putpixel(b, 0, 0, 0);
    if ((edges & EDGE_TOP) && (edges & EDGE_RIGHT))
        putpixel(b, LAST, 0, 0);
    if ((edges & EDGE_BOTTOM) && (edges & EDGE_LEFT))
        putpixel(b, 0, LAST, 0);
    if ((edges & EDGE_BOTTOM) && (edges & EDGE_RIGHT))
        putpixel(b, LAST, LAST, 0);
}

// ---------------------------------------------------------------------------
// The block table
// ---------------------------------------------------------------------------

enum block_style {
    // add_block picks draw_deco, draw_ledge_or_fragile or draw_solid by shape number, not by
    // style. A style whose case is missing from the switch that shape reaches draws nothing.
    DECO_GRASS, DECO_FLOWERS, DECO_BUSH, DECO_VINE, DECO_BACK_BRICK, DECO_BACK_STONE,
    DECO_WINDOW, DECO_PIPE, DECO_CHAIN, DECO_TORCH, DECO_MUSHROOM, DECO_STARS, DECO_ARROW,
    DECO_CRYSTALS, DECO_WATERFALL, DECO_COBWEB, DECO_BONES, DECO_FENCE, DECO_PANEL,
    DECO_BACK_EARTH, DECO_BACK_WOOD,
    SEMI_PLANK, SEMI_LEDGE, SEMI_GRATE, SEMI_ICE, SEMI_MOSS, SEMI_GOLD, SEMI_CLOUD,
    SEMI_BRIDGE, SEMI_MUSHROOM, SEMI_LADDER,
    BOMB_CRACKED, BOMB_CRACKED_BRICK, BOMB_TNT, BOMB_BARREL,
    BREAK_GLASS, BREAK_THIN_BRICK, BREAK_CRYSTAL, BREAK_ICE, BREAK_CRATE,
    SOLID_EARTH, SOLID_GRASS, SOLID_SNOW, SOLID_COBBLE, SOLID_MOSSY, SOLID_CASTLE, SOLID_BRICK,
    SOLID_METAL, SOLID_ROCK, SOLID_LAVA_ROCK, SOLID_SAND, SOLID_WOOD, SOLID_ICE, SOLID_GOLD,
    SOLID_MARBLE, SOLID_CRYSTAL, SOLID_HAZARD, SOLID_PANEL, SOLID_GIRDER, SOLID_LOG,
    SOLID_WALKER_STONE, SOLID_GHOST, SOLID_LOCK, SOLID_PIPE, SOLID_EARTH_PIECE
};

// add_block turns these into the editor flags: HIDDEN leaves both off, LISTED sets palette_listed,
// and FIRST sets both.
enum { HIDDEN = 0, LISTED = 1, FIRST = 2 };    // place in the editor's block list

struct block_def {
    // Shape number: the bitmap drawn into, the noise seed, and the index into shape_attributes and
    // shape_map_colors.
    int shape;
    // One of block_style, which chooses the drawing function.
    int style;
    // A HUE_ value that the drawing function turns into shades with pal.
    int hue;
    int variant;        // the piece of a family, the direction of an arrow...
    // HIDDEN, LISTED or FIRST.
    int listing;
};

// Shape numbers in neither this table nor make_family_blocks stay blank from clear_sprite_set.
// Many entries share a style and differ only in hue, such as the bricks 148..155.
static const block_def blocks_drawn[] = {
    {1, DECO_GRASS, HUE_GREEN, 0, LISTED},      {2, DECO_FLOWERS, HUE_GREEN, 0, LISTED},
    {3, DECO_BUSH, HUE_GREEN, 0, LISTED},       {4, DECO_VINE, HUE_GREEN, 0, LISTED},
    {5, DECO_BACK_BRICK, HUE_RED, 0, LISTED},   {6, DECO_BACK_STONE, HUE_LGREY, 0, LISTED},
    {7, DECO_WINDOW, HUE_YELLOW, 0, LISTED},    {8, DECO_PIPE, HUE_SLATE, 0, LISTED},
    {9, DECO_PIPE, HUE_SLATE, 1, LISTED},       {10, DECO_CHAIN, HUE_LGREY, 0, LISTED},
    {11, DECO_TORCH, HUE_YELLOW, 0, LISTED},    {12, DECO_MUSHROOM, HUE_LRED, 0, LISTED},
    {13, DECO_STARS, HUE_WHITE, 0, LISTED},     {14, DECO_ARROW, HUE_YELLOW, 0, LISTED},
    {15, DECO_ARROW, HUE_YELLOW, 1, LISTED},    {16, DECO_ARROW, HUE_YELLOW, 2, LISTED},
    {17, DECO_ARROW, HUE_YELLOW, 3, LISTED},    {18, DECO_CRYSTALS, HUE_LMAGENTA, 0, LISTED},
    {19, DECO_WATERFALL, HUE_LBLUE, 0, LISTED}, {20, DECO_COBWEB, HUE_WHITE, 0, LISTED},
    {21, DECO_BONES, HUE_WHITE, 0, LISTED},     {22, DECO_FENCE, HUE_BROWN, 0, LISTED},
    {23, DECO_PANEL, HUE_CYAN, 0, LISTED},      {24, DECO_BACK_EARTH, HUE_BROWN, 0, LISTED},
    {25, DECO_BACK_WOOD, HUE_BROWN, 0, LISTED},

    {32, SEMI_GOLD, HUE_GOLD, 0, LISTED},       {33, SEMI_LADDER, HUE_BROWN, 0, LISTED},
    {34, SEMI_LADDER, HUE_BROWN, 1, FIRST},     {35, SEMI_LADDER, HUE_BROWN, 2, LISTED},
    {36, SEMI_PLANK, HUE_BROWN, 0, FIRST},      {37, SEMI_LEDGE, HUE_LGREY, 0, FIRST},
    {38, SEMI_GRATE, HUE_SLATE, 0, LISTED},     {39, SEMI_ICE, HUE_LCYAN, 0, LISTED},
    {40, SEMI_MOSS, HUE_GREEN, 0, LISTED},      {41, SEMI_CLOUD, HUE_WHITE, 0, LISTED},
    {42, SEMI_BRIDGE, HUE_BROWN, 0, LISTED},    {43, SEMI_MUSHROOM, HUE_LRED, 0, LISTED},
    {44, SEMI_GRATE, HUE_YELLOW, 0, LISTED},    {45, SEMI_LEDGE, HUE_MAGENTA, 0, LISTED},

    {64, BOMB_CRACKED, HUE_LGREY, 0, FIRST},    {65, BOMB_CRACKED_BRICK, HUE_RED, 0, LISTED},
    {66, BOMB_TNT, HUE_LRED, 0, FIRST},         {67, BOMB_BARREL, HUE_RED, 0, LISTED},
    {68, BOMB_CRACKED, HUE_BROWN, 0, LISTED},   {69, BOMB_CRACKED, HUE_SLATE, 0, LISTED},
    {70, BOMB_CRACKED_BRICK, HUE_LGREY, 0, LISTED}, {71, BOMB_CRACKED, HUE_MAGENTA, 0, LISTED},
    {72, BOMB_CRACKED, HUE_GREEN, 0, LISTED},

    {96, BREAK_GLASS, HUE_LCYAN, 0, FIRST},     {97, BREAK_THIN_BRICK, HUE_RED, 0, LISTED},
    {98, BREAK_CRYSTAL, HUE_LMAGENTA, 0, LISTED}, {99, BREAK_ICE, HUE_LCYAN, 0, LISTED},
    {100, BREAK_CRATE, HUE_BROWN, 0, FIRST},    {101, BREAK_GLASS, HUE_LGREEN, 0, LISTED},
    {102, BREAK_GLASS, HUE_LRED, 0, LISTED},    {103, BREAK_GLASS, HUE_YELLOW, 0, LISTED},
    {104, BREAK_CRYSTAL, HUE_LBLUE, 0, LISTED}, {105, BREAK_THIN_BRICK, HUE_LGREY, 0, LISTED},

    {128, SOLID_GRASS, HUE_GREEN, 0, FIRST},    {129, SOLID_EARTH, HUE_BROWN, 0, FIRST},
    {130, SOLID_COBBLE, HUE_LGREY, 0, FIRST},   {131, SOLID_CASTLE, HUE_BROWN, 0, LISTED},
    {132, SOLID_BRICK, HUE_RED, 0, FIRST},      {133, SOLID_METAL, HUE_SLATE, 0, LISTED},
    {134, SOLID_ROCK, HUE_SLATE, 0, LISTED},    {135, SOLID_SAND, HUE_GOLD, 0, LISTED},
    {136, SOLID_CASTLE, HUE_LGREY, 0, FIRST},   {137, SOLID_MOSSY, HUE_GREEN, 0, LISTED},
    {138, SOLID_WOOD, HUE_BROWN, 0, LISTED},    {139, SOLID_METAL, HUE_LGREY, 0, FIRST},
    {140, SOLID_ICE, HUE_LCYAN, 0, LISTED},     {141, SOLID_GOLD, HUE_YELLOW, 0, LISTED},
    {142, SOLID_MARBLE, HUE_WHITE, 0, LISTED},  {143, SOLID_CRYSTAL, HUE_LBLUE, 0, LISTED},
    {144, SOLID_METAL, HUE_GREEN, 0, LISTED},   {145, SOLID_HAZARD, HUE_YELLOW, 0, LISTED},
    {146, SOLID_CASTLE, HUE_MAGENTA, 0, LISTED}, {147, SOLID_LAVA_ROCK, HUE_LRED, 0, LISTED},
    {148, SOLID_BRICK, HUE_BLUE, 0, LISTED},    {149, SOLID_BRICK, HUE_GREEN, 0, LISTED},
    {150, SOLID_BRICK, HUE_CYAN, 0, LISTED},    {151, SOLID_BRICK, HUE_MAGENTA, 0, LISTED},
    {152, SOLID_BRICK, HUE_BROWN, 0, LISTED},   {153, SOLID_BRICK, HUE_LGREY, 0, LISTED},
    {154, SOLID_BRICK, HUE_YELLOW, 0, LISTED},  {155, SOLID_BRICK, HUE_SLATE, 0, LISTED},
    {156, SOLID_PANEL, HUE_BLUE, 0, LISTED},    {157, SOLID_PANEL, HUE_CYAN, 0, LISTED},
    {158, SOLID_PANEL, HUE_GREEN, 0, LISTED},   {159, SOLID_PANEL, HUE_RED, 0, LISTED},
    {160, SOLID_METAL, HUE_BLUE, 0, LISTED},
    {161, SOLID_GIRDER, HUE_LBLUE, 0, LISTED},  {162, SOLID_GIRDER, HUE_LBLUE, 1, FIRST},
    {163, SOLID_GIRDER, HUE_LBLUE, 2, LISTED},  {164, SOLID_PANEL, HUE_SLATE, 0, LISTED},
    {165, SOLID_CRYSTAL, HUE_LGREEN, 0, LISTED}, {166, SOLID_CRYSTAL, HUE_LMAGENTA, 0, LISTED},
    {167, SOLID_SAND, HUE_LGREY, 0, LISTED},
    {168, SOLID_WALKER_STONE, HUE_BROWN, 0, LISTED},
    {169, SOLID_GHOST, HUE_WHITE, 0, LISTED},
    {170, SOLID_ROCK, HUE_BLUE, 0, LISTED},     {171, SOLID_COBBLE, HUE_BROWN, 0, LISTED},
    {172, SOLID_WOOD, HUE_RED, 0, LISTED},      {173, SOLID_HAZARD, HUE_LRED, 0, LISTED},
    {174, SOLID_MARBLE, HUE_LRED, 0, LISTED},   {175, SOLID_GOLD, HUE_WHITE, 0, LISTED},
    {176, SOLID_METAL, HUE_YELLOW, 0, LISTED},
    {177, SOLID_LOG, HUE_BROWN, 0, LISTED},     {178, SOLID_LOG, HUE_BROWN, 1, LISTED},
    {179, SOLID_LOG, HUE_BROWN, 2, LISTED},
    {180, SOLID_SNOW, HUE_WHITE, 0, LISTED},    {181, SOLID_GRASS, HUE_LMAGENTA, 0, LISTED},
    {182, SOLID_GRASS, HUE_YELLOW, 0, LISTED},  {183, SOLID_EARTH, HUE_SLATE, 0, LISTED},
};

static void draw_deco(BITMAP *b, const block_def &d)
{
    switch (d.style) {
    case DECO_GRASS: deco_grass(b, d.hue); break;
    case DECO_FLOWERS: deco_flowers(b, d.hue); break;
    case DECO_BUSH: deco_bush(b, d.hue); break;
    case DECO_VINE: deco_vine(b, d.hue); break;
    case DECO_BACK_BRICK: deco_back_brick(b, d.hue); break;
    case DECO_BACK_STONE: deco_back_stone(b, d.hue); break;
    case DECO_WINDOW: deco_window(b, d.hue); break;
    case DECO_PIPE: deco_pipe(b, d.hue, d.variant); break;
    case DECO_CHAIN: deco_chain(b, d.hue); break;
    case DECO_TORCH: deco_torch(b, d.hue); break;
    case DECO_MUSHROOM: deco_mushroom(b, d.hue); break;
    case DECO_STARS: deco_stars(b, d.hue); break;
    case DECO_ARROW: deco_arrow(b, d.hue, d.variant); break;
    case DECO_CRYSTALS: deco_crystals(b, d.hue); break;
    case DECO_WATERFALL: deco_waterfall(b, d.hue); break;
    case DECO_COBWEB: deco_cobweb(b, d.hue); break;
    case DECO_BONES: deco_bones(b, d.hue); break;
    case DECO_FENCE: deco_fence(b, d.hue); break;
    case DECO_PANEL: deco_panel(b, d.hue); break;
    case DECO_BACK_EARTH: deco_back_earth(b, d.hue); break;
    case DECO_BACK_WOOD: deco_back_wood(b, d.hue); break;
    }
}

// Every shape from FIRST_SEMI_SOLID up to FIRST_SOLID comes through here, so semi-solid, bombable
// and breakable styles share this one switch.
static void draw_ledge_or_fragile(BITMAP *b, const block_def &d)
{
    switch (d.style) {
    case SEMI_PLANK: semi_plank(b, d.hue); break;
    case SEMI_LEDGE: semi_ledge(b, d.hue); break;
    case SEMI_GRATE: semi_grate(b, d.hue); break;
    case SEMI_ICE: semi_ice(b, d.hue); break;
    case SEMI_MOSS: semi_moss(b, d.hue); break;
    case SEMI_GOLD: semi_gold(b, d.hue); break;
    case SEMI_CLOUD: semi_cloud(b, d.hue); break;
    case SEMI_BRIDGE: semi_bridge(b, d.hue); break;
    case SEMI_MUSHROOM: semi_mushroom(b, d.hue); break;
    case SEMI_LADDER: semi_ladder(b, d.hue, d.variant); break;
    case BOMB_CRACKED: bomb_cracked(b, d.hue); break;
    case BOMB_CRACKED_BRICK: bomb_cracked_brick(b, d.hue); break;
    case BOMB_TNT: bomb_tnt(b, d.hue); break;
    case BOMB_BARREL: bomb_barrel(b, d.hue); break;
    case BREAK_GLASS: break_glass(b, d.hue); break;
    case BREAK_THIN_BRICK: break_thin_brick(b, d.hue); break;
    case BREAK_CRYSTAL: break_crystal(b, d.hue); break;
    case BREAK_ICE: break_ice(b, d.hue); break;
    case BREAK_CRATE: break_crate(b, d.hue); break;
    }
}

static void draw_solid(BITMAP *b, const block_def &d)
{
    switch (d.style) {
    case SOLID_EARTH: solid_earth(b, d.hue); break;
    case SOLID_GRASS: solid_grass(b, d.hue); break;
    case SOLID_SNOW: solid_snow(b, d.hue); break;
    case SOLID_COBBLE: solid_cobble(b, d.hue); break;
    case SOLID_MOSSY: solid_mossy(b, d.hue); break;
    case SOLID_CASTLE: solid_castle(b, d.hue); break;
    case SOLID_BRICK: solid_brick(b, d.hue); break;
    case SOLID_METAL: solid_metal(b, d.hue); break;
    case SOLID_ROCK: solid_rock(b, d.hue); break;
    case SOLID_LAVA_ROCK: solid_lava_rock(b, d.hue); break;
    case SOLID_SAND: solid_sand(b, d.hue); break;
    case SOLID_WOOD: solid_wood(b, d.hue); break;
    case SOLID_ICE: solid_ice(b, d.hue); break;
    case SOLID_GOLD: solid_gold(b, d.hue); break;
    case SOLID_MARBLE: solid_marble(b, d.hue); break;
    case SOLID_CRYSTAL: solid_crystal(b, d.hue); break;
    case SOLID_HAZARD: solid_hazard(b, d.hue); break;
    case SOLID_PANEL: solid_panel(b, d.hue); break;
    case SOLID_GIRDER: solid_girder(b, d.hue, d.variant); break;
    case SOLID_LOG: solid_log(b, d.hue, d.variant); break;
    case SOLID_WALKER_STONE: solid_walker_stone(b, d.hue); break;
    case SOLID_GHOST: solid_ghost(b, d.hue); break;
    case SOLID_LOCK: solid_lock(b, d.hue, d.variant); break;
    case SOLID_PIPE: solid_pipe(b, d.hue, d.variant); break;
    case SOLID_EARTH_PIECE: solid_earth_piece(b, d.hue, d.variant); break;
    }
}

// Earthy solids show brown on the level map; other solids show near-white.
static int is_earthy(int style)
{
    return style == SOLID_EARTH || style == SOLID_GRASS || style == SOLID_SAND || style == SOLID_WOOD ||
           style == SOLID_LOG || style == SOLID_EARTH_PIECE || style == SOLID_WALKER_STONE;
}

// The colour a cell of this block gets on the game's level map: its class at a glance.
static int block_map_colour(const block_def &d)
{
    // The special blocks are tested first because their numbers also fall in the ranges below.
    // Block 168 gives pal(HUE_SLATE, 0) = 8, lock 220 gives pal(HUE_LRED, 0) = 12, cobble 130
    // gives the non-earthy pal(HUE_WHITE, 3) = 63, and earth 129 gives pal(HUE_BROWN, 0) = 6.
    // MAP_TRANSLUCENT_BLOCK gets 0, the same as shape 0.
    if (d.shape == MAP_TRANSLUCENT_BLOCK)
        return 0;
    if (d.shape == WALKER_BLOCK)
        return pal(HUE_SLATE, 0);
    if (d.style == SOLID_LOCK)
        return pal(d.hue, 0);
    if (d.shape < FIRST_SEMI_SOLID)
        return pal(HUE_GREEN, 12);
    if (d.shape < FIRST_BOMBABLE)
        return pal(HUE_CYAN, 0);
    if (d.shape < FIRST_BREAKABLE)
        return pal(HUE_LRED, 1);
    if (d.shape < FIRST_SOLID)
        return pal(HUE_LBLUE, 0);
    return is_earthy(d.style) ? pal(HUE_BROWN, 0) : pal(HUE_WHITE, 3);
}

static void add_block(const block_def &d)
{
    // Cleared first because the drawing functions only add pixels. Reseeded with the shape number
    // so the noise pattern does not depend on what was drawn before.
    BITMAP *b = shape(d.shape);
    clear_bitmap(b);
    seed_noise(d.shape);
    if (d.shape < FIRST_SEMI_SOLID) {
        draw_deco(b, d);
        shade_down(b, 1);       // decoration stays behind the blocks one can touch
    } else if (d.shape < FIRST_SOLID)
        draw_ledge_or_fragile(b, d);
    else
        draw_solid(b, d);
    shape_attributes[d.shape][palette_listed] = d.listing != HIDDEN;
    shape_attributes[d.shape][palette_first] = d.listing == FIRST;
    shape_map_colors[d.shape] = block_map_colour(d);
}

// The families whose numbers the editor's fill lays out, and the locked blocks.
static void make_family_blocks()
{
    // Seventeen pieces each for the steel pipes (576..592) and the copper pipes (608..624); piece
    // p is shape base + p.
    for (int p = 0; p < 17; p++) {
        add_block({576 + p, SOLID_PIPE, HUE_LGREY, p, LISTED});
        add_block({608 + p, SOLID_PIPE, HUE_BROWN, p, LISTED});
    }
    // Earth pieces 0..11 go to 640..651. The inner piece 16 at 656 is the one listed first.
    for (int p = 0; p < 12; p++)
        add_block({640 + p, SOLID_EARTH_PIECE, HUE_BROWN, p, LISTED});
    add_block({656, SOLID_EARTH_PIECE, HUE_BROWN, 16, FIRST});
    // For each key colour c: 188 + c is a castle-wall lock and 204 + c a metal-plate lock, both
    // left out of the editor's list, and 220 + c is a plain lock that is listed.
    for (int c = 0; c < 4; c++) {
        add_block({188 + c, SOLID_LOCK, key_hues[c], 136, HIDDEN});
        add_block({204 + c, SOLID_LOCK, key_hues[c], 139, HIDDEN});
        add_block({220 + c, SOLID_LOCK, key_hues[c], 0, LISTED});
    }
}

static void make_blocks()
{
    // The empty cell leads the editor's list: it is the eraser.
    shape_attributes[0][palette_listed] = 1;
    shape_attributes[0][palette_first] = 1;
    // The table starts at shape 1, so shape 0 stays as clear_sprite_set left it: blank, with map
    // colour 0.
    for (const block_def &d : blocks_drawn)
        add_block(d);
    make_family_blocks();
}

// ---------------------------------------------------------------------------
// The player: a space-suited hero facing right, six walking frames for each aim.
// ---------------------------------------------------------------------------

enum { AIM_AHEAD, AIM_UP, AIM_DOWN };

// Feet of the near and far leg per walking frame: offset from the hip and lift.
static const int stride[6][4] = {
    {1, 0, -1, 0}, {3, 0, -3, 0}, {1, 0, 0, 2}, {-1, 0, 1, 0}, {-3, 0, 3, 0}, {0, 2, 1, 0}
};

// The leg runs from the hip at row 13 to a foot at row 17 minus lift. It is two lines wide, the
// second a shade darker, with a boot 4 wide and 2 tall just below the foot. In frame 1 the near
// leg's dx is 3, so for a hip at 8 the foot is at x 11.
static void player_leg(BITMAP *b, int hip_x, int dx, int lift, int k)
{
    int fx = hip_x + dx, fy = 17 - lift;
    line(b, hip_x, 13, fx, fy, pal(HUE_GREEN, k));
    line(b, hip_x + 1, 13, fx + 1, fy, pal(HUE_GREEN, k + 1));
    rectfill(b, fx - 1, fy + 1, fx + 2, fy + 2, pal(HUE_BROWN, k + 2));
    putpixel(b, fx + 2, fy + 1, pal(HUE_BROWN, k));
}

// Each aim draws an arm, a light barrel with a shine line, a dark grip pixel and a yellow muzzle
// pixel at the barrel's tip.
static void player_gun(BITMAP *b, int aim)
{
    int metal = pal(HUE_LGREY, 2), dark = pal(HUE_SLATE, 6), shine = pal(HUE_WHITE, 0);
    if (aim == AIM_AHEAD) {
        rectfill(b, 9, 10, 12, 11, pal(HUE_GREEN, 4));
        rectfill(b, 12, 9, 17, 11, metal);
        hline(b, 12, 9, 17, shine);
        rectfill(b, 13, 12, 14, 13, dark);
        putpixel(b, 18, 10, pal(HUE_YELLOW, 2));
    } else if (aim == AIM_UP) {
        rectfill(b, 11, 8, 13, 10, pal(HUE_GREEN, 4));
        rectfill(b, 13, 2, 14, 9, metal);
        vline(b, 13, 2, 9, shine);
        putpixel(b, 15, 7, dark);
        putpixel(b, 13, 1, pal(HUE_YELLOW, 2));
    } else {
        rectfill(b, 10, 10, 12, 12, pal(HUE_GREEN, 4));
        rectfill(b, 13, 11, 14, 17, metal);
        vline(b, 13, 11, 17, shine);
        putpixel(b, 15, 12, dark);
        putpixel(b, 14, 18, pal(HUE_YELLOW, 2));
    }
}

static void player_head(BITMAP *b, int aim)
{
    circlefill(b, 8, 5, 4, pal(HUE_WHITE, 5));
    circlefill(b, 8, 4, 3, pal(HUE_WHITE, 1));
    // The visor moves up a row when aiming up and down a row when aiming down.
    int visor_y = aim == AIM_UP ? 2 : aim == AIM_DOWN ? 4 : 3;
    rectfill(b, 9, visor_y, 12, visor_y + 3, pal(HUE_LCYAN, 4));
    hline(b, 9, visor_y, 11, pal(HUE_LCYAN, 0));
    putpixel(b, 10, visor_y + 1, pal(HUE_WHITE, 0));
    vline(b, 12, visor_y + 1, visor_y + 3, pal(HUE_CYAN, 6));
}

// Parts are drawn back to front, so later ones cover earlier ones. The outline comes last so it
// rims the whole figure. frame indexes stride, so it must be 0..5.
static void draw_player(BITMAP *b, int aim, int frame)
{
    clear_bitmap(b);
    const int *s = stride[frame];
    player_leg(b, 6, s[2], s[3], 7);       // far leg first, darker
    rectfill(b, 3, 8, 5, 12, pal(HUE_LGREY, 5));  // backpack
    vline(b, 3, 8, 12, pal(HUE_LGREY, 2));
    rectfill(b, 5, 8, 11, 13, pal(HUE_LGREEN, 3));
    vline(b, 5, 8, 13, pal(HUE_LGREEN, 6));
    hline(b, 6, 8, 10, pal(HUE_LGREEN, 0));
    hline(b, 5, 13, 11, pal(HUE_YELLOW, 3));
    player_leg(b, 8, s[0], s[1], 3);
    player_head(b, aim);
    player_gun(b, aim);
    outline_sprite(b, OUTLINE);
}

// Each walk set fills 6 shapes from its base (256..261, 264..269, 272..277).
enum { PLAYER_WALK = 256, PLAYER_UP = 264, PLAYER_DOWN = 272, TITLE_HERO = 401 };

static void make_player()
{
    for (int f = 0; f < 6; f++) {
        draw_player(shape(PLAYER_WALK + f), AIM_AHEAD, f);
        draw_player(shape(PLAYER_UP + f), AIM_UP, f);
        draw_player(shape(PLAYER_DOWN + f), AIM_DOWN, f);
    }
    // The sparkle is drawn after the outline, so it gets no rim.
    draw_player(shape(TITLE_HERO), AIM_UP, 0);
    sparkle(shape(TITLE_HERO), 17, 2, 2, pal(HUE_YELLOW, 0));
}

// ---------------------------------------------------------------------------
// Shots
// ---------------------------------------------------------------------------

enum { PLAYER_SHOT = 280, SHOT_RIGHT = 488, SHOT_LEFT = 489, DIZEVAR_SHOT = 464,
       VOVEVIDE_SHOT = 468, CANNON_SHOT = 472, FLAPPER_SHOT = 476 };

static void make_player_shots()
{
    // Even frames are a plus with arms of 5 and then 4 (5 - f / 2); odd frames are an X. All share
    // the same bright core, so the shot flickers.
    for (int f = 0; f < 4; f++) {
        BITMAP *b = shape(PLAYER_SHOT + f);
        clear_bitmap(b);
        int c = pal(HUE_LCYAN, 2);
        if (f % 2 == 0)
            sparkle(b, 10, 10, 5 - f / 2, c);
        else {
            line(b, 6, 6, 14, 14, c);
            line(b, 14, 6, 6, 14, c);
        }
        circlefill(b, 10, 10, 3, pal(HUE_LCYAN, 0));
        circlefill(b, 10, 10, 1, pal(HUE_WHITE, 0));
    }
}

static void make_level_shots()
{
    BITMAP *b = shape(SHOT_RIGHT);
    clear_bitmap(b);
    // A trail at x 2, 4, 6 and 8 in shades 10, 8, 6 and 4 brightens toward the bolt's head. The
    // left shot is mirrored from this one, so it must be drawn first.
    for (int i = 0; i < 4; i++)
        putpixel(b, 2 + i * 2, 10, pal(HUE_LRED, 10 - 2 * i));
    ellipsefill(b, 12, 10, 4, 2, pal(HUE_LRED, 1));
    hline(b, 10, 10, 16, pal(HUE_YELLOW, 0));
    putpixel(b, 17, 10, pal(HUE_WHITE, 0));
    mirror_shape(SHOT_LEFT, SHOT_RIGHT);
}

static void make_enemy_shots()
{
    for (int f = 0; f < 4; f++) {
        BITMAP *b = shape(DIZEVAR_SHOT + f);       // a wobbling drop of acid
        clear_bitmap(b);
        // Frame 1 widens the drop and frame 3 stretches it; the drip pixel sits at x 9 on even
        // frames and x 11 on odd ones.
        ellipsefill(b, 10, 10, 3 + (f == 1), 3 + (f == 3), pal(HUE_LGREEN, 3));
        putpixel(b, 9, 9, pal(HUE_WHITE, 0));
        putpixel(b, 10 + (f % 2) * 2 - 1, 14, pal(HUE_LGREEN, 6));

        b = shape(VOVEVIDE_SHOT + f);              // a pulsing orb
        clear_bitmap(b);
        // The outer ring alternates between radius 4 and 5.
        circle(b, 10, 10, 4 + f % 2, pal(HUE_LMAGENTA, 4 + 2 * (f % 2)));
        circlefill(b, 10, 10, 3, pal(HUE_LMAGENTA, 1));
        circlefill(b, 10, 10, 1, pal(HUE_WHITE, 0));

        b = shape(CANNON_SHOT + f);                // a spinning cannon ball
        clear_bitmap(b);
        ball(b, 10, 10, 4, HUE_SLATE, 4);
        // The glint goes top-left, top-right, bottom-right, bottom-left: clockwise, one position
        // per frame.
        static const int glint[4][2] = {{8, 8}, {12, 8}, {12, 12}, {8, 12}};
        putpixel(b, glint[f][0], glint[f][1], pal(HUE_YELLOW, 0));

        b = shape(FLAPPER_SHOT + f);               // a flickering fireball
        clear_bitmap(b);
        circlefill(b, 10, 11, 3, pal(HUE_LRED, 2));
        // The flame tip sways with f mod 3 and rises a pixel on odd frames.
        triangle(b, 7, 10, 13, 10, 10 + (f % 3) - 1, 4 + f % 2, pal(HUE_LRED, 2));
        circlefill(b, 10, 11, 1, pal(HUE_YELLOW, 0));
    }
}

// ---------------------------------------------------------------------------
// Enemies
// ---------------------------------------------------------------------------

// Two short legs under a body; frame 0..3 steps them.
static void walker_legs(BITMAP *b, int x1, int x2, int top, int frame, int hue)
{
    // Frames 1 and 3 move the two legs a pixel in opposite directions; frames 0 and 2 stand. A leg
    // moved by +1 is also lifted a pixel. The leg at x1 is drawn darker than the one at x2.
    static const int step[4][2] = {{0, 0}, {1, -1}, {0, 0}, {-1, 1}};
    for (int i = 0; i < 2; i++) {
        int x = (i ? x2 : x1) + step[frame][i];
        int lift = step[frame][i] > 0 ? 1 : 0;
        rectfill(b, x, top, x + 1, 18 - lift, pal(hue, 7 - 3 * i));
        rectfill(b, x, 19 - lift, x + 3, 19 - lift, pal(hue, 9 - 3 * i));
    }
}

// ZodoRazur: a red razor-crested walker with a gun in its snout.
static void draw_zodorazur(BITMAP *b, int frame, int ready)
{
    clear_bitmap(b);
    // Ready shows an open eye with a red pupil, an angry brow and a lit muzzle. Reloading shows a
    // half-closed lid.
    walker_legs(b, 5, 11, 15, frame, HUE_RED);
    for (int x = 3; x <= 13; x += 3)
        triangle(b, x, 6, x + 3, 6, x + 2, 1, pal(HUE_WHITE, x % 2 ? 2 : 5));
    ellipsefill(b, 9, 10, 7, 5, pal(HUE_LRED, 5));
    ellipsefill(b, 8, 9, 5, 3, pal(HUE_LRED, 2));
    hline(b, 4, 14, 14, pal(HUE_RED, 6));
    rectfill(b, 15, 10, 18, 12, pal(HUE_SLATE, 5));
    hline(b, 15, 10, 18, pal(HUE_LGREY, 1));
    circlefill(b, 12, 8, 2, pal(HUE_WHITE, 0));
    if (ready) {
        putpixel(b, 13, 8, pal(HUE_SLATE, 15));
        putpixel(b, 12, 8, pal(HUE_LRED, 0));
        line(b, 10, 5, 14, 6, pal(HUE_SLATE, 15));
        putpixel(b, 18, 11, pal(HUE_YELLOW, 0));
    } else {
        hline(b, 10, 7, 14, pal(HUE_LRED, 6));
        hline(b, 10, 8, 14, pal(HUE_LRED, 6));
        putpixel(b, 13, 9, pal(HUE_SLATE, 15));
    }
    outline_sprite(b, OUTLINE);
}

// Block Walker: a walking brick with a scowl.
static void draw_block_walker(BITMAP *b, int frame)
{
    clear_bitmap(b);
    walker_legs(b, 5, 12, 15, frame, HUE_BROWN);
    raised_box(b, 2, 2, 17, 15, HUE_BROWN, 5);
    hline(b, 3, 8, 16, pal(HUE_BROWN, 8));
    vline(b, 9, 3, 7, pal(HUE_BROWN, 8));
    rectfill(b, 10, 5, 12, 7, pal(HUE_WHITE, 0));
    rectfill(b, 14, 5, 16, 7, pal(HUE_WHITE, 0));
    putpixel(b, 12, 6, pal(HUE_SLATE, 15));
    putpixel(b, 16, 6, pal(HUE_SLATE, 15));
    line(b, 10, 4, 12, 5, pal(HUE_SLATE, 15));
    line(b, 16, 4, 14, 5, pal(HUE_SLATE, 15));
    hline(b, 11, 11, 16, pal(HUE_SLATE, 15));
    outline_sprite(b, OUTLINE);
}

// DizeVar: a yellow beetle on the floor, head to the right; legs step with the frame.
static void draw_dizevar(BITMAP *b, int frame, int ready)
{
    clear_bitmap(b);
    // Rows 16..19 are cleared after the body ellipses, so the shell is a dome standing on the
    // floor line.
    ellipsefill(b, 8, 16, 7, 10, pal(HUE_YELLOW, 6));
    ellipsefill(b, 8, 16, 6, 9, pal(HUE_YELLOW, 2));
    ellipsefill(b, 6, 12, 2, 3, pal(HUE_YELLOW, 0));
    rectfill(b, 0, 16, LAST, LAST, 0);
    vline(b, 8, 7, 15, pal(HUE_BROWN, 6));
    static const int spots[4][2] = {{5, 9}, {11, 10}, {4, 13}, {12, 14}};
    for (const auto &p : spots)
        circlefill(b, p[0], p[1], 1, pal(HUE_SLATE, 13));
    hline(b, 1, 15, 15, pal(HUE_BROWN, 5));
    circlefill(b, 16, 13, 3, pal(HUE_BROWN, 5));
    line(b, 16, 10, 18, 6, pal(HUE_BROWN, 7));
    rectfill(b, 16, 11, 17, 12, pal(HUE_WHITE, 0));
    putpixel(b, 17, 12, ready ? pal(HUE_LRED, 0) : pal(HUE_SLATE, 12));
    // When ready, the eye turns red and the jaws open 2 pixels each way.
    int jaw = ready ? 2 : 0;
    line(b, 18, 14, LAST, 14 - jaw, pal(HUE_WHITE, 4));
    line(b, 18, 15, LAST, 15 + jaw, pal(HUE_WHITE, 4));
    for (int i = 0; i < 3; i++) {
        // Three legs at x 3, 8 and 13; neighbouring legs lean opposite ways, and all of them flip
        // each frame.
        int x = 3 + i * 5, dx = ((frame + i) % 2) ? 1 : -1;
        line(b, x, 16, x + dx, 18, pal(HUE_BROWN, 7));
        hline(b, x + dx, LAST, x + dx + 1, pal(HUE_BROWN, 9));
    }
    outline_sprite(b, OUTLINE);
}

// Flapper: a bat facing right; frame 0..3 beats its wings up, level, down, level.
static void draw_flapper(BITMAP *b, int frame, int ready)
{
    clear_bitmap(b);
    static const int tip_y[4] = {2, 8, 15, 8};
    int ty = tip_y[frame];
    int wing = pal(HUE_BLUE, 5), rib = pal(HUE_BLUE, 9);
    // Each wing is two triangles reaching from the body to a tip at the cell edge, at the frame's
    // tip height.
    triangle(b, 7, 9, 7, 13, 0, ty, wing);
    triangle(b, 7, 12, 0, ty, 3, (ty + 12) / 2 + 2, wing);
    triangle(b, 12, 9, 12, 13, LAST, ty, wing);
    triangle(b, 12, 12, LAST, ty, 16, (ty + 12) / 2 + 2, wing);
    line(b, 7, 10, 1, ty, rib);
    line(b, 12, 10, 18, ty, rib);
    ellipsefill(b, 10, 11, 4, 5, pal(HUE_BLUE, 4));
    ellipsefill(b, 10, 12, 2, 3, pal(HUE_LBLUE, 5));
    triangle(b, 7, 7, 9, 7, 7, 4, pal(HUE_BLUE, 4));
    triangle(b, 11, 7, 13, 7, 13, 4, pal(HUE_BLUE, 4));
    int eye = ready ? pal(HUE_LRED, 0) : pal(HUE_YELLOW, 3);
    putpixel(b, 11, 9, eye);
    putpixel(b, 13, 9, eye);
    putpixel(b, 12, 13, pal(HUE_WHITE, 0));
    outline_sprite(b, OUTLINE);
}

// Bases of four-frame sets. The sequences table uses them: 2 and 3 start at 288 and 292, 6 at 296,
// 17 and 18 at 300 and 304, 60 and 61 at 312 and 316.
enum { ZODORAZUR_READY = 288, ZODORAZUR_RELOAD = 292, BLOCK_WALKER = 296, DIZEVAR_READY = 300,
       DIZEVAR_RELOAD = 304, FLAPPER_RELOAD = 312, FLAPPER_READY = 316 };

static void make_walkers_and_flyers()
{
    for (int f = 0; f < 4; f++) {
        draw_zodorazur(shape(ZODORAZUR_READY + f), f, 1);
        draw_zodorazur(shape(ZODORAZUR_RELOAD + f), f, 0);
        draw_block_walker(shape(BLOCK_WALKER + f), f);
        draw_dizevar(shape(DIZEVAR_READY + f), f, 1);
        draw_dizevar(shape(DIZEVAR_RELOAD + f), f, 0);
        draw_flapper(shape(FLAPPER_RELOAD + f), f, 0);
        draw_flapper(shape(FLAPPER_READY + f), f, 1);
    }
}

// Bouncers fly turned to their heading, so their faces look down.
enum { SPIKE_BALL = 320, EYEBALL = 324, SAW_RING = 328 };

static void draw_spike_ball(BITMAP *b, int frame)
{
    clear_bitmap(b);
    for (int i = 0; i < 8; i++) {
        // Eight spikes 45° apart, turned 11.25° per frame. Four frames make 45°, one spike's
        // spacing, so frame 3 leads smoothly back into frame 0.
        double a = (i * 45 + frame * 11.25) * AL_PI / 180;
        int x = 10 + (int)lround(9 * cos(a)), y = 10 + (int)lround(9 * sin(a));
        // (bx, by) is 3 pixels perpendicular to the spike, giving each spike a base 6 wide.
        int bx = (int)lround(3 * -sin(a)), by = (int)lround(3 * cos(a));
        triangle(b, 10 + bx, 10 + by, 10 - bx, 10 - by, x, y, pal(HUE_WHITE, 3 + i % 2 * 3));
    }
    ball(b, 10, 10, 5, HUE_LGREY, 3);
    circlefill(b, 10, 12, 2, pal(HUE_LRED, 1));
    putpixel(b, 10, 13, pal(HUE_SLATE, 15));
    outline_sprite(b, OUTLINE);
}

static void draw_eyeball(BITMAP *b, int frame)
{
    clear_bitmap(b);
    ball(b, 10, 10, 8, HUE_WHITE, 1);
    line(b, 3, 6, 6, 8, pal(HUE_LRED, 5));
    line(b, 16, 5, 14, 8, pal(HUE_LRED, 5));
    line(b, 4, 13, 6, 12, pal(HUE_LRED, 6));
    static const int look[4] = {0, -1, 0, 1};
    int ix = 10 + look[frame];
    circlefill(b, ix, 14, 3, pal(HUE_LGREEN, 4));
    circlefill(b, ix, 15, 1 + (frame == 2), pal(HUE_SLATE, 15));
    putpixel(b, ix - 1, 13, pal(HUE_WHITE, 0));
    outline_sprite(b, OUTLINE);
}

static void draw_saw_ring(BITMAP *b, int frame)
{
    clear_bitmap(b);
    for (int i = 0; i < 10; i++) {
        // Ten teeth 36° apart, turned 9° per frame. Four frames make 36°, one tooth's spacing, so
        // the loop joins up.
        double a = (i * 36 + frame * 9) * AL_PI / 180, a2 = a + 0.35;
        triangle(b, 10 + (int)lround(6 * cos(a)), 10 + (int)lround(6 * sin(a)),
                 10 + (int)lround(6 * cos(a2 + 0.3)), 10 + (int)lround(6 * sin(a2 + 0.3)),
                 10 + (int)lround(9.5 * cos(a2)), 10 + (int)lround(9.5 * sin(a2)), pal(HUE_WHITE, 3));
    }
    circlefill(b, 10, 10, 7, pal(HUE_GOLD, 3));
    circlefill(b, 10, 10, 5, pal(HUE_BROWN, 1));
    circlefill(b, 10, 10, 3, 0);
    circle(b, 10, 10, 3, pal(HUE_BROWN, 8));
    // A yellow mark on the ring at an angle of 9° times the frame.
    double a = frame * 9 * AL_PI / 180;
    putpixel(b, 10 + (int)lround(6 * cos(a)), 10 + (int)lround(6 * sin(a)), pal(HUE_YELLOW, 0));
    outline_sprite(b, OUTLINE);
}

static void make_bouncers()
{
    for (int f = 0; f < 4; f++) {
        draw_spike_ball(shape(SPIKE_BALL + f), f);
        draw_eyeball(shape(EYEBALL + f), f);
        draw_saw_ring(shape(SAW_RING + f), f);
    }
}

// Cannon: a turret whose barrel points down, the way an angle of 0 faces.
enum { CANNON_FIRED = 506, CANNON_LOADED = 507 };

static void draw_cannon(BITMAP *b, int fired)
{
    clear_bitmap(b);
    int end = fired ? 15 : 17;              // the barrel kicks back after a shot
    static const int across[6] = {6, 2, 1, 3, 6, 9};
    for (int i = 0; i < 6; i++)
        vline(b, 7 + i, 9, end, pal(HUE_SLATE, across[i]));
    hline(b, 7, 12, 12, pal(HUE_SLATE, 11));
    raised_box(b, 6, end - 1, 13, end + 2, HUE_GOLD, 4);
    ball(b, 10, 7, 6, HUE_SLATE, 5);
    circle(b, 10, 7, 4, pal(HUE_LRED, 3));
    // The centre light is bright when fired and dim when loaded. Fired also adds a muzzle flash
    // below the barrel and two sparks.
    circlefill(b, 10, 7, 1, pal(HUE_LRED, fired ? 0 : 5));
    if (fired) {
        circlefill(b, 10, 18, 2, pal(HUE_YELLOW, 0));
        putpixel(b, 6, LAST, pal(HUE_LRED, 1));
        putpixel(b, 14, LAST, pal(HUE_LRED, 1));
    }
    outline_sprite(b, OUTLINE);
}

// VovEvide: a purple pod; it opens toward its heading (down) to show its eye.
enum { VOVEVIDE_AIMING = 335, VOVEVIDE_OPENING = 336, VOVEVIDE_CLOSED = 374 };

static void draw_vovevide(BITMAP *b, int opening, int aiming)
{
    clear_bitmap(b);
    ellipsefill(b, 10, 8, 7, 8, pal(HUE_MAGENTA, 6));
    ellipsefill(b, 9, 6, 5, 5, pal(HUE_MAGENTA, 2));
    putpixel(b, 7, 3, pal(HUE_LMAGENTA, 0));
    // Bands at rows 5, 9 and 13 recolour only pixels already drawn, so they keep the pod's
    // outline.
    for (int y = 5; y < 17; y += 4)
        for (int x = 3; x < 18; x++)
            if (getpixel(b, x, y))
                putpixel(b, x, y, pal(HUE_MAGENTA, 9));
    // Opening 0 is a closed slit. Otherwise an eye of radius 1 + opening sits at y 13, so opening
    // 5 gives radius 6. aiming makes the iris red instead of yellow.
    if (opening == 0) {
        hline(b, 8, 15, 12, pal(HUE_MAGENTA, 12));
    } else {
        int r = 1 + opening, cy = 13;
        circlefill(b, 10, cy, r, pal(HUE_MAGENTA, 12));
        circlefill(b, 10, cy, r - 1, aiming ? pal(HUE_LRED, 1) : pal(HUE_YELLOW, 2));
        vline(b, 10, cy - r + 2, cy + r - 2, pal(HUE_SLATE, 15));
        putpixel(b, 9, cy - r / 2, pal(HUE_WHITE, 0));
    }
    outline_sprite(b, OUTLINE);
}

static void make_cannon_and_vovevide()
{
    draw_cannon(shape(CANNON_FIRED), 1);
    draw_cannon(shape(CANNON_LOADED), 0);
    draw_vovevide(shape(VOVEVIDE_CLOSED), 0, 0);
    // The opening frames 336..340 take openings 1..5. Shape 335 is fully open with a red iris, and
    // 374, the closed pod, starts sequence 15 ahead of 336.
    for (int f = 0; f < 5; f++)
        draw_vovevide(shape(VOVEVIDE_OPENING + f), f + 1, 0);
    draw_vovevide(shape(VOVEVIDE_AIMING), 5, 1);
}

// Cloner: a copying machine whose ten lights go out as it counts down; frame 10 copies.
enum { CLONER = 231 };

static void draw_cloner(BITMAP *b, int frame)
{
    clear_bitmap(b);
    raised_box(b, 2, 4, 17, 18, HUE_CYAN, 4);
    rectfill(b, 8, 1, 11, 3, pal(HUE_CYAN, 6));
    circlefill(b, 9, 1, 1, frame == 10 ? pal(HUE_WHITE, 0) : pal(HUE_LCYAN, 3));
    rectfill(b, 4, 6, 15, 10, pal(HUE_SLATE, 14));
    for (int i = 0; i < 10; i++)
        vline(b, 5 + i, 7, 9, i < 10 - frame ? pal(HUE_LGREEN, i < 3 ? 3 : 0) : pal(HUE_SLATE, 11));
    circlefill(b, 6, 14, 2, pal(HUE_LCYAN, 2));
    circlefill(b, 13, 14, 2, pal(HUE_LCYAN, 2));
    putpixel(b, 5, 13, pal(HUE_WHITE, 0));
    putpixel(b, 12, 13, pal(HUE_WHITE, 0));
    if (frame == 10) {
        rectfill(b, 4, 6, 15, 10, pal(HUE_WHITE, 0));
        sparkle(b, 9, 1, 2, pal(HUE_YELLOW, 0));
    }
    outline_sprite(b, OUTLINE);
}

static void make_cloner()
{
    // Eleven frames, frame f at shape 231 + f.
    for (int f = 0; f <= 10; f++)
        draw_cloner(shape(CLONER + f), f);
}

// ---------------------------------------------------------------------------
// Deaths: a white flash of the enemy, then it fades or flies apart.
// ---------------------------------------------------------------------------

// Fragments flying out from the centre; step 0..steps-1.
static void draw_burst(BITMAP *b, int step, int steps, int hue, int glow_hue, unsigned seed)
{
    // Reseeding with the same value for every frame of one death gives each fragment the same
    // angle and jitter in every frame, so fragments fly straight out as step grows. The radius
    // grows as 2 + 8·step/steps and the size shrinks from 3. With 6 steps, step 3 gives radius 6
    // and size 2, and step 5 gives radius 8 and single pixels.
    clear_bitmap(b);
    seed_noise(seed);
    int r = 2 + step * 8 / steps, size = 3 - step * 3 / steps;
    // The core glow appears only in the first half, with radius 4 - step.
    if (step < steps / 2)
        circlefill(b, 10, 10, 4 - step, pal(glow_hue, step * 2));
    for (int i = 0; i < 10; i++) {
        double a = (i * 36 + noise(20)) * AL_PI / 180;
        int rr = r + noise(3);
        int x = 10 + (int)lround(rr * cos(a)), y = 10 + (int)lround(rr * sin(a));
        // Every third fragment (i = 0, 3, 6, 9) takes the glow hue. All darken with step: shade 1
        // at step 0, shade 8 at step 5 of 6.
        int c = pal(i % 3 ? hue : glow_hue, 1 + step * 9 / steps);
        if (size > 1)
            rectfill(b, x, y, x + size - 1, y + size - 1, c);
        else
            putpixel(b, x, y, c);
    }
}

struct death_def {
    int first;          // first shape of the animation
    // Total frames including the flash; shapes first .. first + frames - 1 are written.
    int frames;
    int living;         // the shape that flashes first
    int withering;      // frames that darken the living shape before it bursts
    // Hues of the burst fragments and of the glow.
    int hue, glow_hue;
};

// Each base must leave room for its frames: the ZodoRazur's 8 fill 344..351, the spike ball's 6
// fill 352..357.
enum { ZODORAZUR_DEATH = 344, SPIKE_BALL_DEATH = 352, EYEBALL_DEATH = 358, CANNON_DEATH = 364,
       VOVEVIDE_DEATH = 376, DIZEVAR_DEATH = 384, FLAPPER_DEATH = 390 };

// The living shapes must already exist when make_deaths runs, since every frame is copied from
// them.
static const death_def deaths[] = {
    {ZODORAZUR_DEATH, 8, ZODORAZUR_READY, 1, HUE_LRED, HUE_WHITE},
    {SPIKE_BALL_DEATH, 6, SPIKE_BALL, 0, HUE_LGREY, HUE_LRED},
    {EYEBALL_DEATH, 6, EYEBALL, 2, HUE_LGREEN, HUE_LRED},
    {CANNON_DEATH, 6, CANNON_LOADED, 0, HUE_SLATE, HUE_YELLOW},
    {VOVEVIDE_DEATH, 8, VOVEVIDE_AIMING, 4, HUE_LMAGENTA, HUE_MAGENTA},
    {DIZEVAR_DEATH, 6, DIZEVAR_READY, 1, HUE_YELLOW, HUE_BROWN},
    {FLAPPER_DEATH, 6, FLAPPER_READY + 1, 1, HUE_LBLUE, HUE_BLUE},
};

static void make_deaths()
{
    for (const death_def &d : deaths) {
        // Frame 0 flashes the living shape white. Frames 1..withering are copies darkened 2 shades
        // per frame. The remaining frames are bursts, with steps counted from 0. For the ZodoRazur
        // (8 frames, withering 1), frame 1 is darkened by 2 and frames 2..7 are burst steps 0..5
        // of 6. For the VovEvide (8, 4), frames 1..4 are darkened by 2, 4, 6 and 8, and frames
        // 5..7 are steps 0..2 of 3.
        flash_shape(d.first, d.living, pal(HUE_WHITE, 0));
        for (int f = 1; f < d.frames; f++) {
            if (f <= d.withering) {
                blit(shape(d.living), shape(d.first + f), 0, 0, 0, 0, SHAPE_SIZE, SHAPE_SIZE);
                shade_down(shape(d.first + f), 2 * f);
            }
            else
                draw_burst(shape(d.first + f), f - d.withering - 1, d.frames - d.withering - 1,
                           d.hue, d.glow_hue, d.first);
        }
    }
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

enum { DOOR = 408, START_FLAG = 412, EXIT_SIGN = 416, MESSAGE = 420, HEALTH = 424, AMMO = 428,
       // Item bases. Most items take four shapes from their base. MINE takes two (440, 441),
       // ROCKET_FLYING three (444..446), KEYS sixteen and BURNING_BOMB twelve (528..539).
       TIMER = 432, FREE_MAN = 436, MINE = 440, BOMB = 442, ROCKET = 443, ROCKET_FLYING = 444,
       WARP = 448, SPRING = 452, SWITCH_ON = 456, SWITCH_OFF = 457, KEYS = 512, BURNING_BOMB = 528 };

// A wooden door in a stone arch; a light runs round the arch.
static void draw_door(BITMAP *b, int frame)
{
    clear_bitmap(b);
    rectfill(b, 2, 4, 17, LAST, pal(HUE_LGREY, 6));
    circlefill(b, 9, 7, 7, pal(HUE_LGREY, 6));
    rectfill(b, 5, 7, 14, LAST, pal(HUE_BROWN, 5));
    circlefill(b, 9, 8, 4, pal(HUE_BROWN, 5));
    for (int x = 7; x < 14; x += 3)
        vline(b, x, 5, LAST, pal(HUE_BROWN, 8));
    circlefill(b, 12, 12, 1, pal(HUE_YELLOW, 1));
    static const int lights[4][2] = {{3, 17}, {3, 6}, {16, 6}, {16, 17}};
    // The lit lamp goes bottom-left, top-left, top-right, bottom-right, one per frame, running
    // clockwise round the arch.
    for (int i = 0; i < 4; i++)
        circlefill(b, lights[i][0], lights[i][1], 1, i == frame ? pal(HUE_YELLOW, 0) : pal(HUE_GOLD, 8));
    outline_sprite(b, OUTLINE);
}

// A flag on a pole, waving.
static void draw_start_flag(BITMAP *b, int frame)
{
    clear_bitmap(b);
    rectfill(b, 3, 2, 4, LAST, pal(HUE_LGREY, 2));
    circlefill(b, 3, 1, 1, pal(HUE_YELLOW, 1));
    for (int x = 5; x < 18; x++) {
        // Each column is offset by 1.5·sin((x + 3·frame)·0.6), rounded, so the wave shifts 3
        // pixels of phase a frame. The S uses column 10's offset, so it rides the cloth.
        int wave = (int)lround(1.5 * sin((x + frame * 3) * 0.6));
        vline(b, x, 3 + wave, 10 + wave, pal(HUE_LGREEN, 2 + (x + frame) % 3));
    }
    micro_text(b, 9, 4 + (int)lround(1.5 * sin((10 + frame * 3) * 0.6)), "S", pal(HUE_WHITE, 0));
    rectfill(b, 1, 18, 7, LAST, pal(HUE_SLATE, 5));
    outline_sprite(b, OUTLINE);
}

// An EXIT sign on a post; its letters blink.
static void draw_exit_sign(BITMAP *b, int frame)
{
    clear_bitmap(b);
    rectfill(b, 9, 11, 10, LAST, pal(HUE_LGREY, 4));
    raised_box(b, 1, 2, 18, 10, HUE_GREEN, 3);
    // The letters alternate between white and yellow, and the arrow between bright and dim.
    micro_text(b, 2, 4, "EXIT", frame % 2 ? pal(HUE_WHITE, 0) : pal(HUE_YELLOW, 0));
    triangle(b, 13, 13, 17, 15, 13, 17, pal(HUE_LGREEN, frame % 2 ? 0 : 5));
    outline_sprite(b, OUTLINE);
}

// A speech bubble with a blinking "!".
static void draw_message(BITMAP *b, int frame)
{
    clear_bitmap(b);
    // The bubble rises a pixel on frames 1 and 2; the mark alternates between red and blue.
    int bob = frame == 1 || frame == 2;
    ellipsefill(b, 9, 8 - bob, 8, 6, pal(HUE_WHITE, 1));
    triangle(b, 5, 12 - bob, 9, 12 - bob, 4, 17 - bob, pal(HUE_WHITE, 1));
    int mark = frame % 2 ? pal(HUE_LRED, 0) : pal(HUE_LBLUE, 2);
    rectfill(b, 9, 3 - bob, 10, 8 - bob, mark);
    rectfill(b, 9, 10 - bob, 10, 11 - bob, mark);
    outline_sprite(b, OUTLINE);
}

static void draw_heart(BITMAP *b, int frame)
{
    clear_bitmap(b);
    // make_items passes f mod 2, so frames 0 and 2 are the small heart and frames 1 and 3 the
    // larger one, like a beat.
    int s = frame == 1 ? 1 : 0;
    circlefill(b, 6, 7, 4 + s, pal(HUE_LRED, 2));
    circlefill(b, 13, 7, 4 + s, pal(HUE_LRED, 2));
    triangle(b, 2 - s, 9, 17 + s, 9, 10, 17 + s, pal(HUE_LRED, 2));
    triangle(b, 2 - s, 8, 17 + s, 8, 10, 17 + s, pal(HUE_LRED, 2));
    circlefill(b, 6, 6, 2, pal(HUE_LRED, 0));
    micro_text(b, 8, 7, "+", pal(HUE_WHITE, 0));
    outline_sprite(b, OUTLINE);
}

// Three cartridges on an ammunition box; a glint runs along them.
static void draw_ammo(BITMAP *b, int frame)
{
    clear_bitmap(b);
    raised_box(b, 2, 12, 17, 18, HUE_GREEN, 5);
    for (int i = 0; i < 3; i++) {
        int x = 5 + i * 4;
        rectfill(b, x, 5, x + 2, 11, pal(HUE_GOLD, 3));
        rectfill(b, x, 2, x + 2, 4, pal(HUE_LGREY, 2));
        putpixel(b, x + 1, 1, pal(HUE_LGREY, 2));
        // The cartridge whose index equals the frame gets a white edge; frame 3 highlights none.
        vline(b, x, 5, 11, i == frame ? pal(HUE_WHITE, 0) : pal(HUE_GOLD, 0));
    }
    outline_sprite(b, OUTLINE);
}

// A clock whose hand goes round.
static void draw_timer(BITMAP *b, int frame)
{
    clear_bitmap(b);
    circlefill(b, 10, 10, 8, pal(HUE_LBLUE, 3));
    circlefill(b, 10, 10, 6, pal(HUE_WHITE, 0));
    // Tick marks 5 pixels out at the top, right, bottom and left.
    for (int i = 0; i < 4; i++)
        putpixel(b, 10 + (i == 1) * 5 - (i == 3) * 5, 10 - (i == 0) * 5 + (i == 2) * 5, pal(HUE_SLATE, 8));
    line(b, 10, 10, 10, 7, pal(HUE_SLATE, 12));
    // The hand points right, down, left and up over the four frames, a quarter turn clockwise
    // each.
    static const int hand[4][2] = {{14, 10}, {10, 14}, {6, 10}, {10, 6}};
    line(b, 10, 10, hand[frame][0], hand[frame][1], pal(HUE_LRED, 2));
    rectfill(b, 8, 0, 12, 1, pal(HUE_LBLUE, 3));
    outline_sprite(b, OUTLINE);
}

// The hero's helmet with "1UP" under it.
static void draw_free_man(BITMAP *b, int frame)
{
    clear_bitmap(b);
    circlefill(b, 9, 6, 5, pal(HUE_WHITE, 4));
    circlefill(b, 9, 5, 4, pal(HUE_WHITE, 1));
    rectfill(b, 10, 4, 13, 7, pal(HUE_LCYAN, 4));
    hline(b, 10, 4, 12, pal(HUE_LCYAN, 0));
    rectfill(b, 2, 13, 17, 19, pal(HUE_GREEN, 6));
    micro_text(b, 4, 14, "1UP", frame % 2 ? pal(HUE_YELLOW, 0) : pal(HUE_WHITE, 0));
    outline_sprite(b, OUTLINE);
    // The frame 2 sparkle comes after the outline, so it gets no rim.
    if (frame == 2)
        sparkle(b, 16, 2, 2, pal(HUE_YELLOW, 0));
}

static void draw_mine(BITMAP *b, int lit)
{
    clear_bitmap(b);
    ellipsefill(b, 10, 18, 8, 6, pal(HUE_SLATE, 6));
    ellipsefill(b, 9, 17, 6, 4, pal(HUE_SLATE, 3));
    rectfill(b, 0, LAST, LAST, LAST, pal(HUE_SLATE, 10));
    rectfill(b, 9, 10, 11, 12, pal(HUE_LGREY, 4));
    circlefill(b, 10, 10, 1, lit ? pal(HUE_LRED, 0) : pal(HUE_RED, 9));
    outline_sprite(b, OUTLINE);
    // The glow pixels come after the outline, so they sit outside the rim.
    if (lit) {
        putpixel(b, 10, 7, pal(HUE_LRED, 4));
        putpixel(b, 7, 9, pal(HUE_LRED, 6));
        putpixel(b, 13, 9, pal(HUE_LRED, 6));
    }
}

// A round bomb with a fuse of `fuse` pixels (0..7) and a spark at its end.
static void draw_bomb(BITMAP *b, int fuse, int heat)
{
    clear_bitmap(b);
    ball(b, 9, 12, 6, heat ? HUE_RED : HUE_SLATE, heat ? 10 - heat : 8);
    rectfill(b, 11, 5, 13, 7, pal(HUE_LGREY, 4));
    int x = 13, y = 5;
    // The fuse alternates a step up and a step right from the cap at (13, 5). Fuse 7 ends at (16,
    // 1) with the spark one row above it. Fuse 0 puts the spark at (13, 4), on the cap.
    for (int i = 0; i < fuse; i++) {
        x += i % 2 ? 1 : 0;
        y -= i % 2 ? 0 : 1;
        putpixel(b, x, y, pal(HUE_GOLD, 6));
    }
    outline_sprite(b, OUTLINE);
    sparkle(b, x, y - 1, 1, pal(HUE_YELLOW, 0));
    putpixel(b, x, y - 1, pal(HUE_WHITE, 0));
}

// Frames 0..5 the fuse burns down, 6 the flash, 7..11 the fireball grows and smokes.
static void draw_bomb_step(BITMAP *b, int step)
{
    // Steps 0..5 shorten the fuse from 7 to 2 and heat the body from slate into red, growing
    // brighter: heat 1 is red shade 9, heat 5 is shade 5.
    if (step < 6) {
        draw_bomb(b, 7 - step, step);
        return;
    }
    clear_bitmap(b);
    if (step == 6) {
        circlefill(b, 10, 10, 7, pal(HUE_YELLOW, 0));
        circlefill(b, 10, 10, 4, pal(HUE_WHITE, 0));
        return;
    }
    // The outer colour darkens 2 shades a step and turns to smoke. The core shrinks from radius 5
    // to 3, and the white centre shows only for s 0 and 1.
    int s = step - 7;                       // 0..4
    static const int outer[5] = {HUE_LRED, HUE_LRED, HUE_RED, HUE_SLATE, HUE_SLATE};
    static const int inner[5] = {HUE_YELLOW, HUE_YELLOW, HUE_LRED, HUE_RED, HUE_SLATE};
    circlefill(b, 10, 10, 9, pal(outer[s], 2 + s * 2));
    for (int i = 0; i < 8; i++) {
        double a = i * AL_PI / 4 + s * 0.3;
        circlefill(b, 10 + (int)lround(6 * cos(a)), 10 + (int)lround(6 * sin(a)), 3, pal(outer[s], s * 2));
    }
    circlefill(b, 10, 10, 5 - s / 2, pal(inner[s], s * 2));
    if (s < 2)
        circlefill(b, 10, 10, 2, pal(HUE_WHITE, 0));
}

// A rocket pointing up (the way a direction of 0 points); flame 0 none, 1..3 flickering.
static void draw_rocket(BITMAP *b, int flame)
{
    clear_bitmap(b);
    if (flame) {
        // The flame is 2..4 pixels long, and its tip sways with flame mod 2.
        int len = 1 + flame;
        triangle(b, 8, 16, 11, 16, 9 + flame % 2, 16 + len, pal(HUE_YELLOW, 0));
        putpixel(b, 9, 16 + len, pal(HUE_LRED, 1));
    }
    rectfill(b, 7, 5, 12, 15, pal(HUE_WHITE, 2));
    vline(b, 7, 5, 15, pal(HUE_WHITE, 0));
    vline(b, 12, 5, 15, pal(HUE_WHITE, 7));
    triangle(b, 7, 5, 12, 5, 9, 0, pal(HUE_LRED, 2));
    triangle(b, 7, 5, 12, 5, 10, 0, pal(HUE_LRED, 2));
    triangle(b, 7, 11, 7, 16, 4, 16, pal(HUE_LRED, 3));
    triangle(b, 12, 11, 12, 16, 15, 16, pal(HUE_LRED, 3));
    rectfill(b, 9, 7, 10, 8, pal(HUE_LCYAN, 2));
    rectfill(b, 8, 16, 11, 16, pal(HUE_SLATE, 5));
    outline_sprite(b, OUTLINE);
}

// A tunnel of rings that seem to fall inward.
static void draw_warp(BITMAP *b, int frame)
{
    clear_bitmap(b);
    static const int bands[4] = {HUE_LMAGENTA, HUE_BLUE, HUE_LCYAN, HUE_MAGENTA};
    // Rings are drawn from the outside in, each covering the middle of the last. Ring r takes band
    // (r + frame) mod 4, so on the next frame each ring shows the colour of the ring outside it,
    // and the bands seem to move inward. Shade (9 - r) / 3 makes inner rings darker.
    for (int r = 9; r >= 1; r--)
        ellipsefill(b, 10, 10, r, r * 4 / 5 + 1, pal(bands[(r + frame) % 4], (9 - r) / 3));
    circlefill(b, 10, 10, 1, pal(HUE_WHITE, 0));
    outline_sprite(b, OUTLINE);
}

// Rezurizo: a spring with a pad, squeezed to `squeeze` pixels.
static void draw_spring(BITMAP *b, int squeeze)
{
    clear_bitmap(b);
    // The pad sits at row 3 + squeeze. The four zigzags share the rows from pad + 2 down to 17, so
    // a lower pad compresses them. make_items passes 0, 2, 4 and 1 for frames 0..3.
    int pad = 3 + squeeze;
    raised_box(b, 3, 17, 16, LAST, HUE_SLATE, 4);
    for (int i = 0; i < 4; i++) {
        int y1 = pad + 2 + i * (15 - pad) / 4, y2 = pad + 2 + (i + 1) * (15 - pad) / 4;
        line(b, 5, y1, 14, (y1 + y2) / 2, pal(HUE_WHITE, 2));
        line(b, 14, (y1 + y2) / 2, 5, y2, pal(HUE_WHITE, 6));
    }
    raised_box(b, 2, pad, 17, pad + 2, HUE_LRED, 3);
    outline_sprite(b, OUTLINE);
}

static void draw_switch(BITMAP *b, int on)
{
    clear_bitmap(b);
    // On leans the lever right to x 15 and lights the green lamp; off leans it left to x 4 and
    // lights the red one.
    int knob_x = on ? 15 : 4;
    line(b, 10, 15, knob_x, 6, pal(HUE_LGREY, 2));
    line(b, 9, 15, knob_x - 1, 6, pal(HUE_LGREY, 5));
    circlefill(b, knob_x, 5, 2, on ? pal(HUE_LGREEN, 2) : pal(HUE_LRED, 2));
    raised_box(b, 3, 14, 16, LAST, HUE_SLATE, 4);
    circlefill(b, 13, 17, 1, on ? pal(HUE_LGREEN, 0) : pal(HUE_RED, 8));
    circlefill(b, 6, 17, 1, on ? pal(HUE_RED, 8) : pal(HUE_LRED, 0));
    outline_sprite(b, OUTLINE);
}

// A key in key colour c; a glint runs along it.
static void draw_key(BITMAP *b, int hue, int frame)
{
    clear_bitmap(b);
    circlefill(b, 5, 9, 4, pal(hue, 3));
    circle(b, 5, 9, 4, pal(hue, 6));
    circlefill(b, 5, 9, 1, 0);
    rectfill(b, 9, 8, 18, 10, pal(hue, 2));
    hline(b, 9, 8, 18, pal(hue, 0));
    rectfill(b, 14, 11, 15, 13, pal(hue, 4));
    rectfill(b, 17, 11, 18, 14, pal(hue, 4));
    outline_sprite(b, OUTLINE);
    // The glint moves from the bow along the shaft to the bit, one spot per frame. It is drawn
    // after the outline.
    static const int glint[4][2] = {{3, 6}, {10, 8}, {15, 8}, {18, 12}};
    sparkle(b, glint[frame][0], glint[frame][1], 1, pal(HUE_WHITE, 0));
}

static void make_items()
{
    // Each item's frames are consecutive from its base. Key colour c takes 512 + 4c .. 515 + 4c,
    // matching sequences 39..42.
    for (int f = 0; f < 4; f++) {
        draw_door(shape(DOOR + f), f);
        draw_start_flag(shape(START_FLAG + f), f);
        draw_exit_sign(shape(EXIT_SIGN + f), f);
        draw_message(shape(MESSAGE + f), f);
        draw_heart(shape(HEALTH + f), f % 2);
        draw_ammo(shape(AMMO + f), f);
        draw_timer(shape(TIMER + f), f);
        draw_free_man(shape(FREE_MAN + f), f);
        draw_warp(shape(WARP + f), f);
        draw_spring(shape(SPRING + f), f == 3 ? 1 : f * 2);
        for (int c = 0; c < 4; c++)
            draw_key(shape(KEYS + 4 * c + f), key_hues[c], f);
    }
    // MINE is lit and MINE + 1 unlit: the two frames of sequence 19.
    draw_mine(shape(MINE), 1);
    draw_mine(shape(MINE + 1), 0);
    draw_bomb(shape(BOMB), 7, 0);
    draw_rocket(shape(ROCKET), 0);
    for (int f = 0; f < 3; f++)
        draw_rocket(shape(ROCKET_FLYING + f), f + 1);
    draw_switch(shape(SWITCH_ON), 1);
    draw_switch(shape(SWITCH_OFF), 0);
    // Twelve steps fill 528..539, the frames of sequence 25.
    for (int s = 0; s < 12; s++)
        draw_bomb_step(shape(BURNING_BOMB + s), s);
}

// The bonus a killed enemy leaves: a gem in the enemy's colour; a blast doubles it.
enum { DROPS = 928, DOUBLE_DROPS = 960 };

// One hue per bonus: shapes 928 + k and 960 + k both use drop_hues[k].
static const int drop_hues[7] = {HUE_LGREY, HUE_LRED, HUE_BROWN, HUE_YELLOW, HUE_LMAGENTA, HUE_LBLUE, HUE_LCYAN};

// Three facet triangles, a facet line and a white glint around the middle point (cx, cy).
static void draw_gem(BITMAP *b, int cx, int cy, int hue)
{
    triangle(b, cx - 5, cy - 1, cx + 5, cy - 1, cx, cy + 6, pal(hue, 5));
    triangle(b, cx - 3, cy - 4, cx + 3, cy - 4, cx - 5, cy - 1, pal(hue, 2));
    triangle(b, cx + 3, cy - 4, cx + 5, cy - 1, cx - 5, cy - 1, pal(hue, 2));
    line(b, cx - 2, cy - 1, cx, cy + 5, pal(hue, 1));
    putpixel(b, cx - 2, cy - 3, pal(HUE_WHITE, 0));
}

static void make_drops()
{
    for (int k = 0; k < 7; k++) {
        BITMAP *b = shape(DROPS + k);
        clear_bitmap(b);
        draw_gem(b, 10, 10, drop_hues[k]);
        outline_sprite(b, OUTLINE);
        sparkle(b, 16, 4, 1, pal(HUE_YELLOW, 0));

        b = shape(DOUBLE_DROPS + k);
        clear_bitmap(b);
        // The doubled bonus is two overlapping gems with a yellow "2".
        draw_gem(b, 7, 12, drop_hues[k]);
        draw_gem(b, 12, 8, drop_hues[k]);
        outline_sprite(b, OUTLINE);
        micro_text(b, 16, 14, "2", pal(HUE_YELLOW, 0));
    }
}

// ---------------------------------------------------------------------------
// Animation sequences
// ---------------------------------------------------------------------------

struct sequence_def {
    // The animation_table column this sequence fills; these are the ans numbers, such as 2 for the
    // ZodoRazur's gun ready and 34 for its death.
    int n;
    int delay;          // a frame lasts delay + 1 game frames
    int count;          // frames; 1 makes a still sequence
    // Only the first count entries are read; add_sequence repeats the last of them for the
    // remaining rows.
    int frames[MAX_FRAMES];
};

// Walks picked by position repeat their first frame last, so a walk to the left,
// which counts the frames down from the last, runs the same cycle backwards.
static const sequence_def sequences[] = {
    {2, 3, 5, {288, 289, 290, 291, 288}},       // ZodoRazur, gun ready
    {3, 3, 5, {292, 293, 294, 295, 292}},       // ZodoRazur, reloading
    {4, 2, 4, {280, 281, 282, 283}},            // player shot
    {5, 8, 4, {408, 409, 410, 411}},            // door
    {6, 3, 5, {296, 297, 298, 299, 296}},       // Block Walker walking
    {7, 8, 2, {424, 425}},                      // health bonus
    {8, 6, 4, {428, 429, 430, 431}},            // bullet bonus
    {9, 4, 7, {256, 257, 258, 259, 260, 261, 256}},   // player walking
    {10, 4, 7, {264, 265, 266, 267, 268, 269, 264}},  // player walking, aiming up
    {11, 4, 7, {272, 273, 274, 275, 276, 277, 272}},  // player walking, aiming down
    {12, 10, 4, {432, 433, 434, 435}},          // timer bonus
    {13, 2, 6, {352, 353, 354, 355, 356, 357}}, // spike-ball Bouncer dying
    {14, 2, 4, {320, 321, 322, 323}},           // Bouncer: spike ball
    {15, 3, 6, {374, 336, 337, 338, 339, 340}}, // VovEvide opening as it slides out
    {16, 6, 4, {436, 437, 438, 439}},           // free man
    {17, 3, 5, {300, 301, 302, 303, 300}},      // DizeVar, ready to shoot
    {18, 3, 5, {304, 305, 306, 307, 304}},      // DizeVar, reloading
    {19, 12, 2, {440, 441}},                    // mine
    {20, 2, 4, {464, 465, 466, 467}},           // DizeVar shot
    {21, 5, 4, {412, 413, 414, 415}},           // start
    {22, 10, 2, {416, 417}},                    // exit
    {23, 3, 4, {448, 449, 450, 451}},           // warp
    {24, 4, 4, {452, 453, 454, 455}},           // Rezurizo spring
    {25, 3, 12, {528, 529, 530, 531, 532, 533, 534, 535, 536, 537, 538, 539}},  // burning bomb and blast
    {26, 1, 3, {444, 445, 446}},                // flying rocket
    {27, 0, 1, {442}},                          // bomb
    {28, 0, 1, {443}},                          // rocket at rest
    {29, 4, 4, {324, 325, 326, 327}},           // Bouncer: eyeball
    {30, 0, 1, {456}},                          // switch on
    {31, 1, 4, {328, 329, 330, 331}},           // Bouncer: saw ring (and its own death)
    {32, 0, 1, {457}},                          // switch off
    {34, 2, 8, {344, 345, 346, 347, 348, 349, 350, 351}},   // ZodoRazur dying
    {36, 8, 4, {420, 421, 422, 423}},           // message
    {37, 2, 6, {364, 365, 366, 367, 368, 369}}, // Cannon dying
    {39, 5, 4, {512, 513, 514, 515}},           // key, colour 0 (red)
    {40, 5, 4, {516, 517, 518, 519}},           // key, colour 1 (blue)
    {41, 5, 4, {520, 521, 522, 523}},           // key, colour 2 (green)
    {42, 5, 4, {524, 525, 526, 527}},           // key, colour 3 (yellow)
    {44, 2, 6, {384, 385, 386, 387, 388, 389}}, // DizeVar dying
    {45, 4, 8, {376, 377, 378, 379, 380, 381, 382, 383}},   // VovEvide dying
    {46, 2, 6, {358, 359, 360, 361, 362, 363}}, // eyeball Bouncer dying
    {53, 3, 11, {231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241}},  // Cloner countdown, dying
    {54, 2, 4, {468, 469, 470, 471}},           // VovEvide shot
    {55, 2, 4, {472, 473, 474, 475}},           // Cannon shot
    {60, 3, 5, {312, 313, 314, 315, 312}},      // Flapper, reloading
    {61, 3, 5, {316, 317, 318, 319, 316}},      // Flapper, ready to shoot
    {62, 2, 4, {476, 477, 478, 479}},           // Flapper shot
    {63, 2, 6, {390, 391, 392, 393, 394, 395}}, // Flapper dying
};

// Unused frame rows repeat the last frame, so an index past the end still shows it.
static void add_sequence(const sequence_def &s)
{
    // last is the final used row, and a count of 0 is treated like 1. For count 5, rows 0..4 get
    // frames[0..4] and every later row gets frames[4]. current_shape starts as frame 0. last_frame
    // is count - 1, the value the walker tests pick position frames modulo.
    int n = s.n, last = s.count > 0 ? s.count - 1 : 0;
    for (int k = 0; k < MAX_FRAMES; k++)
        animation_table[frame_shapes + k][n] = s.frames[k < last ? k : last];
    animation_table[current_shape][n] = s.frames[0];
    animation_table[current_frame][n] = 0;
    animation_table[last_change][n] = 0;
    animation_table[frame_delay][n] = s.delay;
    animation_table[last_frame][n] = s.count - 1;
}

static void clear_sprite_set()
{
    // Zeroes every row of every sequence column and blanks every shape, its editor flags and its
    // map colour. Numbers the tables skip, such as sequence 1 or shape 26, are left empty even if
    // art was made before.
    for (int row = 0; row < ANIM_ROWS; row++)
        for (int n = 0; n < NUM_SEQUENCES; n++)
            animation_table[row][n] = 0;
    for (int s = 0; s < NUM_SHAPES; s++) {
        clear_bitmap(shape(s));
        shape_attributes[s][palette_listed] = 0;
        shape_attributes[s][palette_first] = 0;
        shape_map_colors[s] = 0;
    }
}

int make_art()
{
    // Every shape bitmap must already exist. If one is missing, nothing is drawn and 0 is
    // returned; otherwise 1.
    for (int s = 0; s < NUM_SHAPES; s++)
        if (!shape_bitmaps[s])
            return 0;
    make_palette();
    // Clearing must come before any drawing. make_deaths must come after the walkers, bouncers,
    // cannon and VovEvide, because it copies their shapes.
    clear_sprite_set();
    make_blocks();
    make_player();
    make_player_shots();
    make_level_shots();
    make_enemy_shots();
    make_walkers_and_flyers();
    make_bouncers();
    make_cannon_and_vovevide();
    make_cloner();
    make_deaths();
    make_items();
    make_drops();
    // Sequences are added last, into the table clear_sprite_set has zeroed.
    for (const sequence_def &s : sequences)
        add_sequence(s);
    return 1;
}
