// test_editor_lifts.cpp: the lift creator, the lift viewer with its step edits, and the lift list, driven by a scripted mouse and keyboard.
#include "tests/editor_test_util.h"

#include <cstring>
#include <string>

namespace {

// 640 x 480: the map is 400 pixels square, the panel's centre is at 520.
enum {
    FIRST_X = 320, CONTINUE_Y = 165, ABORT_Y = 185,
    PANEL_TEXT_X = 470, MOVE_ROW_Y = 97, WAIT_ROW_Y = 109, PROX_ROW_Y = 121, LOOP_ROW_Y = 133,
    CANCEL_ROW_Y = 145,
    NEXT_X = 430, PREVIOUS_X = 580, ROW1_Y = 69, RUN_X = 430, DELETE_X = 515, CREATE_X = 590,
    ROW2_Y = 89, NAME_X = 520, NAME_Y = 169, STEP_TEXT_X = 470
};


int step_y(int i)
{
    return 201 + 12 * i;
}

class Lifts : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        init_names_and_menus();
        num_lifts = 0;
    }
    // A lift of n steps: Move, Wait, Wait prox, Move..., then a Loop.
    static void make_lift(int k, int steps, const char *name = "L")
    {
        ASSERT_EQ(construct_lift(k, name, 2, 1, 5, steps), 1);
        for (int s = 0; s < steps - 1; s++) {
            int type = s % 3 == 0 ? STEP_MOVE : s % 3 == 1 ? STEP_WAIT : STEP_WAIT_PROX;
            ASSERT_EQ(construct_lift_step(k, s, 100 + 20 * s, 200 + 20 * k, 20 + s * 10, type), 1);
        }
        ASSERT_EQ(construct_lift_step(k, steps - 1, 0, 0, 0, STEP_LOOP), 1);
        if (num_lifts < k + 1)
            num_lifts = k + 1;
    }
    int create(const Script &s)
    {
        script_pointer(s);
        return create_lift();
    }
    void view(int n, const Script &s)
    {
        Script all = s;
        all.push_back({ 1, 470, 0, KEY_ESC });
        all.push_back({ 1, 470, 0 });
        script_pointer(all);
        run_lift_viewer(n);
        EXPECT_EQ(mouse_b, 0);
        EXPECT_EQ(key[KEY_ESC], 0);
    }
    // The lift's steps as "type:value" words, to compare lists.
    static std::string steps_of(int k)
    {
        std::string out;
        for (int s = 0; s < lifts[k]->ns; s++) {
            const lift_step *st = lift_steps[k][s];
            out += st ? std::to_string(st->type) + ":" + std::to_string(st->value) + " " : "NULL ";
        }
        return out;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The creator
// ---------------------------------------------------------------------------

// Continue, a click on the map, then "Loop to step 0": two steps, the first
// a Move at speed 20 where the user clicked.
TEST_F(Lifts, CreatorMakesALiftOfTwoSteps)
{
    make_lift(0, 3);
    EXPECT_EQ(create(join_scripts({ click_script(FIRST_X, CONTINUE_Y), pick_script(30, 40), click_script(PANEL_TEXT_X, LOOP_ROW_Y) })), 1);
    ASSERT_EQ(num_lifts, 2);
    EXPECT_EQ(current_lift, 1);
    const lift *l = lifts[1];
    EXPECT_EQ(l->ns, 2);
    EXPECT_EQ(l->w, 3);
    EXPECT_EQ(l->h, 1);
    EXPECT_EQ(l->col, 10);
    EXPECT_EQ(lift_steps[1][0]->type, STEP_MOVE);
    EXPECT_EQ(lift_steps[1][0]->value, 20);
    EXPECT_EQ(lift_steps[1][0]->x, 600);
    EXPECT_EQ(lift_steps[1][0]->y, 800);
    EXPECT_EQ(lift_steps[1][1]->type, STEP_LOOP);
    EXPECT_EQ(lift_steps[1][1]->value, 0);
    EXPECT_EQ(l->x1, 600);                          // put back on its step 0
    EXPECT_EQ(mouse_b, 0);
}

// Abort, a cancel at the position, and every cancel of the step panel
// remove the new lift; current_lift is the lift before it.
TEST_F(Lifts, EveryCancelRemovesTheNewLift)
{
    make_lift(0, 3);
    Script right = { { 7, 7, 0 }, { 7, 7, 2 }, { 7, 7, 0 } };
    struct {
        const char *what;
        Script script;
    } cases[] = {
        { "abort", join_scripts({ click_script(FIRST_X, ABORT_Y) }) },
        { "right at the position", join_scripts({ click_script(FIRST_X, CONTINUE_Y), right }) },
        { "ESC on the step panel", join_scripts({ click_script(FIRST_X, CONTINUE_Y), pick_script(5, 5),
                                          { { 7, 7, 0, KEY_ESC }, { 7, 7, 0 } } }) },
        { "the panel's Cancel", join_scripts({ click_script(FIRST_X, CONTINUE_Y), pick_script(5, 5),
                                       click_script(PANEL_TEXT_X, CANCEL_ROW_Y) }) },
        { "a Move cancelled", join_scripts({ click_script(FIRST_X, CONTINUE_Y), pick_script(5, 5),
                                     click_script(PANEL_TEXT_X, MOVE_ROW_Y), right }) },
        { "after two steps", join_scripts({ click_script(FIRST_X, CONTINUE_Y), pick_script(5, 5),
                                    click_script(PANEL_TEXT_X, WAIT_ROW_Y), click_script(PANEL_TEXT_X, PROX_ROW_Y),
                                    right }) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(create(c.script), 0);
        EXPECT_EQ(num_lifts, 1);
        EXPECT_EQ(current_lift, 0);
        EXPECT_EQ(lifts[1], nullptr);
        for (int s = 0; s < MAX_LIFT_STEPS; s++)
            EXPECT_EQ(lift_steps[1][s], nullptr);
        EXPECT_EQ(mouse_b, 0);
    }
}

// Through 19 steps the list is ended by a Loop at step 19, whatever was chosen there.
TEST_F(Lifts, Step19AlwaysLoops)
{
    Script s = { { FIRST_X, CONTINUE_Y, 1 }, { FIRST_X, CONTINUE_Y, 0 }, { FIRST_X, CONTINUE_Y, 0 } };
    Script p = pick_script(50, 50);
    s.insert(s.end(), p.begin(), p.end());
    for (int k = 1; k <= 18; k++) {
        Script w = click_script(PANEL_TEXT_X, WAIT_ROW_Y);
        s.insert(s.end(), w.begin(), w.end());
    }
    Script m = click_script(PANEL_TEXT_X, MOVE_ROW_Y), q = pick_script(60, 60);
    s.insert(s.end(), m.begin(), m.end());
    s.insert(s.end(), q.begin(), q.end());
    EXPECT_EQ(create(join_scripts({ s })), 1);
    const lift *l = lifts[0];
    EXPECT_EQ(l->ns, 20);
    EXPECT_EQ(lift_steps[0][18]->type, STEP_WAIT);
    EXPECT_EQ(lift_steps[0][18]->value, 100);
    const lift_step *last = lift_steps[0][19];
    EXPECT_EQ(last->type, STEP_LOOP);
    EXPECT_EQ(last->value, 0);
    EXPECT_EQ(last->x, 0);
    EXPECT_EQ(last->y, 0);
}

// With 20 lifts there is no slot: the creator says so and changes nothing.
TEST_F(Lifts, TwentyLiftsAreTheMost)
{
    for (int k = 0; k < MAX_LIFTS; k++)
        make_lift(k, 2);
    current_lift = 3;
    EXPECT_EQ(create(join_scripts({ click_script(FIRST_X, CONTINUE_Y) })), 0);
    EXPECT_STREQ(last_message, "Lift list full!");
    EXPECT_EQ(num_lifts, MAX_LIFTS);
    EXPECT_EQ(current_lift, 3);
}

// The first screen takes widths and heights up to 100 (one more than the
// viewer's sliders) and colours up to 15.
TEST_F(Lifts, FirstScreenValues)
{
    // Width: a press on its value, the mouse 200 pixels up, the release;
    // colour: 10 pixels up from 10.
    Script s = { { 360, 105, 1 }, { 160, -100, 1 }, { 160, 100, 0 }, { 160, 100, 0 },
                 { 360, 125, 1 }, { 160, 90, 1 }, { 160, 100, 0 }, { 160, 100, 0 } };
    EXPECT_EQ(create(join_scripts({ s, click_script(FIRST_X, CONTINUE_Y), pick_script(2, 3),
                            click_script(PANEL_TEXT_X, LOOP_ROW_Y) })), 1);
    EXPECT_EQ(lifts[0]->w, 100);
    EXPECT_EQ(lifts[0]->h, 1);
    EXPECT_EQ(lifts[0]->col, 15);
}

// ---------------------------------------------------------------------------
// The viewer
// ---------------------------------------------------------------------------

// Next on the last and Previous on the first do nothing; Delete shows the
// next lift, or the new last one; deleting the only lift closes the viewer.
TEST_F(Lifts, ViewerStepsThroughAndDeletesLifts)
{
    for (int k = 0; k < 5; k++)
        make_lift(k, 3, ("L" + std::to_string(k)).c_str());
    view(4, click_script(NEXT_X, ROW1_Y));
    EXPECT_EQ(current_lift, 4);
    view(0, click_script(PREVIOUS_X, ROW1_Y));
    EXPECT_EQ(current_lift, 0);
    view(1, join_scripts({ click_script(NEXT_X, ROW1_Y), click_script(NEXT_X, ROW1_Y), click_script(PREVIOUS_X, ROW1_Y) }));
    EXPECT_EQ(current_lift, 2);
    view(2, click_script(DELETE_X, ROW2_Y));
    EXPECT_EQ(num_lifts, 4);
    EXPECT_EQ(current_lift, 2);
    EXPECT_STREQ(lifts[2]->name, "L3");
    view(3, click_script(DELETE_X, ROW2_Y));
    EXPECT_EQ(current_lift, 2);
    EXPECT_STREQ(lifts[2]->name, "L3");
    for (int k = 2; k >= 1; k--)
        erase_lift(k);
    script_pointer({ { DELETE_X, ROW2_Y, 1 }, { DELETE_X, ROW2_Y, 0 }, { DELETE_X, ROW2_Y, 0 } });
    run_lift_viewer(0);
    EXPECT_EQ(num_lifts, 0);
    // With no lift, or one past the table, the viewer returns at once.
    run_lift_viewer(0);
    run_lift_viewer(25);
    EXPECT_EQ(path_overlays[0], nullptr);
}

// A right click on a step opens its menu: Move (Move steps only), Delete,
// Insert (then a step is chosen; a cancel closes the gap); refused cases say
// so; the level still saves and reads back the same.
TEST_F(Lifts, StepEdits)
{
    auto menu = [](int i, int line) {
        int y = step_y(i);
        int ly = y - 20 + 8 * line + 4;
        return Script{ { STEP_TEXT_X, y, 2 }, { STEP_TEXT_X, ly, 2 }, { STEP_TEXT_X, ly, 0 },
                       { STEP_TEXT_X, ly, 0 } };
    };
    Script right = { { 7, 7, 0 }, { 7, 7, 2 }, { 7, 7, 0 } };
    struct {
        const char *what;
        Script script;
        std::string steps;
    } cases[] = {
        { "delete step 2", menu(2, 4), "1:20 2:30 1:50 2:60 4:0 " },
        { "delete step 0 is refused", menu(0, 4), "1:20 2:30 3:40 1:50 2:60 4:0 " },
        { "insert a wait at 1", join_scripts({ menu(1, 5), click_script(PANEL_TEXT_X, WAIT_ROW_Y) }),
          "1:20 2:100 2:30 3:40 1:50 2:60 4:0 " },
        { "insert a prox at 3", join_scripts({ menu(3, 5), click_script(PANEL_TEXT_X, PROX_ROW_Y) }),
          "1:20 2:30 3:40 3:80 1:50 2:60 4:0 " },
        { "insert a move at 2", join_scripts({ menu(2, 5), click_script(PANEL_TEXT_X, MOVE_ROW_Y), pick_script(9, 9) }),
          "1:20 2:30 1:20 3:40 1:50 2:60 4:0 " },
        { "insert a loop at 4", join_scripts({ menu(4, 5), click_script(PANEL_TEXT_X, LOOP_ROW_Y) }),
          "1:20 2:30 3:40 1:50 4:0 2:60 4:0 " },
        { "insert, then Cancel", join_scripts({ menu(1, 5), click_script(PANEL_TEXT_X, CANCEL_ROW_Y) }),
          "1:20 2:30 3:40 1:50 2:60 4:0 " },
        { "insert, then right", join_scripts({ menu(1, 5), right }), "1:20 2:30 3:40 1:50 2:60 4:0 " },
        { "insert a move, then right", join_scripts({ menu(1, 5), click_script(PANEL_TEXT_X, MOVE_ROW_Y), right }),
          "1:20 2:30 3:40 1:50 2:60 4:0 " },
        { "the blank Move line of a wait", menu(1, 3), "1:20 2:30 3:40 1:50 2:60 4:0 " },
        { "the menu's Cancel", menu(1, 2), "1:20 2:30 3:40 1:50 2:60 4:0 " },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (int s = 0; s < MAX_LIFT_STEPS; s++)
            destroy_lift_step(0, s);
        make_lift(0, 6);
        view(0, c.script);
        EXPECT_EQ(steps_of(0), c.steps);
        for (int s = lifts[0]->ns; s < MAX_LIFT_STEPS; s++)
            EXPECT_EQ(lift_steps[0][s], nullptr) << s;
        level_header[HDR_LIFT_COUNT] = num_lifts;
        ASSERT_EQ(save_level(7), 1);
        ASSERT_EQ(load_level(7, 0), 1);
        EXPECT_EQ(steps_of(0), c.steps);
    }
    // A Move step moved on the map; an insert into 20 steps is refused.
    view(0, join_scripts({ menu(0, 3), pick_script(33, 44) }));
    EXPECT_EQ(lift_steps[0][0]->x, 660);
    EXPECT_EQ(lift_steps[0][0]->y, 880);
    for (int s = 0; s < MAX_LIFT_STEPS; s++)
        destroy_lift_step(0, s);
    make_lift(0, 20);
    view(0, menu(5, 5));
    EXPECT_EQ(lifts[0]->ns, 20);
    EXPECT_STREQ(last_message, "A lift has at most 20 steps.");
}

// A step's value dragged in place stays in its range and step.
TEST_F(Lifts, StepValueDrags)
{
    make_lift(0, 4);        // Move 20, Wait 30, Prox 40, Loop
    struct {
        int step, dy, value;
    } cases[] = { { 0, -5, 25 }, { 0, -50, 29 }, { 1, -3, 60 }, { 1, 300, 10 }, { 2, -100, 200 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        int y = step_y(c.step);
        view(0, { { 600, y, 1 }, { 160, 100 + c.dy, 1 }, { 160, 100, 0 }, { 160, 100, 0 } });
        EXPECT_EQ(lift_steps[0][c.step]->value, c.value);
    }
    view(0, { { 600, step_y(3), 1 }, { 600, step_y(3), 0 } });    // a Loop has no value
    EXPECT_EQ(lift_steps[0][3]->value, 0);
}

// The name dialog: OK with 79 characters takes them all; Cancel keeps the old name.
TEST_F(Lifts, NameDialog)
{
    make_lift(0, 2, "Old");
    static std::string answer, shown;
    static int ok;
    lift_name_dialog_hook = [](char *buffer, int size) {
        shown = buffer;
        snprintf(buffer, size, "%s", answer.c_str());
        return ok;
    };
    answer = std::string(79, 'n');
    ok = 1;
    view(0, click_script(NAME_X, NAME_Y));
    EXPECT_EQ(shown, "Old");                        // the dialog starts with the name
    EXPECT_EQ(std::string(lifts[0]->name), answer);
    ok = 0;
    answer = "Other";
    view(0, click_script(NAME_X, NAME_Y));
    EXPECT_EQ(std::string(lifts[0]->name), std::string(79, 'n'));
    lift_name_dialog_hook = NULL;
}

// Run Lifts plays until ESC; the list then selects the step before the running one.
TEST_F(Lifts, RunLiftsEndsWithEsc)
{
    make_lift(0, 4);
    Script s = click_script(RUN_X, ROW2_Y);
    for (int i = 0; i < 40; i++)
        s.push_back({ 1, 470, 0 });
    s.push_back({ 1, 470, 0, KEY_ESC });
    s.push_back({ 1, 470, 0 });
    s.push_back({ 1, 470, 0 });
    s.push_back({ 1, 470, 0, KEY_ESC });        // and once more to leave the viewer
    s.push_back({ 1, 470, 0 });
    script_pointer(s);
    run_lift_viewer(0);
    EXPECT_EQ(key[KEY_ESC], 0);
    EXPECT_EQ(lifts[0]->mode, lift_waiting);        // every lift back on its step 0
    EXPECT_EQ(lifts[0]->current_step, 0);
}

// S shows the list until a key; the held S itself does not close it, and the
// key that does close it is up, and out of the key buffer, before the edit
// view sees it: an ESC still held there would ask to quit.
TEST_F(Lifts, TheLiftListWaitsForANewKeyAndItsRelease)
{
    make_lift(0, 2, "First");
    make_lift(1, 2, NULL);
    const struct {
        int key;
        int press;
    } closing[] = {
        { KEY_ESC, KEY_ESC << 8 | 27 },
        { KEY_ENTER, KEY_ENTER << 8 | 13 },
        { KEY_SPACE, KEY_SPACE << 8 | ' ' },
        { KEY_S, KEY_S << 8 | 's' },
    };
    for (const auto &c : closing) {
        clear_keybuf();
        clear_bitmap(screen);
        script_pointer({ { 1, 1, 0, KEY_S, "sss" }, { 1, 1, 0, KEY_S }, { 1, 1, 0 }, { 1, 1, 0 },
                         { 1, 1, 0, c.key, nullptr, c.press }, { 1, 1, 0, c.key, "zz" },
                         { 1, 1, 0, c.key }, { 1, 1, 0 } });
        show_lift_list();
        EXPECT_EQ(key[c.key], 0) << "closed with key " << c.key;
        EXPECT_FALSE(keypressed()) << "closed with key " << c.key;
        EXPECT_GT(count_colour(screen, 15, 0, 0, 639, 16), 0);
        stop_pointer_script();
    }
}

// Lifts from a hostile file (sizes, colour, name, step counts and types,
// steps missing inside the count) open the viewer and run without harm and
// without losing a lift; the writer refuses steps that are not there rather
// than write a level it could not read back.
TEST_F(Lifts, HostileLiftsOpenRunAndSave)
{
    ASSERT_EQ(construct_lift(0, std::string(79, 'w').c_str(), 2147483647, -5, -300, 25), 1);
    ASSERT_EQ(construct_lift_step(0, 0, 2000000000, -2000000000, 20, STEP_MOVE), 1);
    ASSERT_EQ(construct_lift_step(0, 3, -2147483647, 7, -9, 77), 1);
    ASSERT_EQ(construct_lift_step(0, 5, 40, 40, 2147483647, STEP_WAIT_PROX), 1);
    ASSERT_EQ(construct_lift(1, "", 0, 100000, 300, 2), 1);
    ASSERT_EQ(construct_lift_step(1, 1, 40, 40, 5, STEP_MOVE), 1);
    num_lifts = 2;
    Script s = { { RUN_X, ROW2_Y, 1 }, { RUN_X, ROW2_Y, 0 }, { RUN_X, ROW2_Y, 0 } };
    for (int i = 0; i < 10; i++)
        s.push_back({ 1, 470, 0 });
    s.push_back({ 1, 470, 0, KEY_ESC });
    s.push_back({ 1, 470, 0 });
    Script next = { { 1, 470, 0 }, { NEXT_X, ROW1_Y, 1 }, { NEXT_X, ROW1_Y, 0 }, { 1, 470, 0 } };
    s.insert(s.end(), next.begin(), next.end());
    view(0, s);
    EXPECT_EQ(current_lift, 1);
    script_pointer({ { 1, 1, 0, KEY_S }, { 1, 1, 0 }, { 1, 1, 0, 0, "x" }, { 1, 1, 0 } });
    show_lift_list();
    EXPECT_EQ(num_lifts, 2);
    EXPECT_NE(lifts[0], nullptr);
    EXPECT_NE(lifts[1], nullptr);
    level_header[HDR_LIFT_COUNT] = num_lifts;
    EXPECT_EQ(save_level(8), 0);
    EXPECT_EQ(num_lifts, 2);
}
