// play_values.cpp: the play state a saved game brings in, kept within the bounds of values read from files.
#include "game/game.h"

static void settle_player()
{
    float *floats[] = { &player_x, &player_y, &health, &right_speed, &left_speed, &player_xinc,
                        &jump_phase, &fall_phase };
    for (float *f : floats)
        *f = settle_float(*f);
    int *ints[] = { &lives, &ammo, &level_time, &frame_counter };
    for (int *i : ints)
        *i = settle_word(*i);
}

static void settle_shots()
{
    settle_floats(enemy_bullet_x, MAX_BULLETS);
    settle_floats(enemy_bullet_y, MAX_BULLETS);
    settle_floats(enemy_bullet_xinc, MAX_BULLETS);
    settle_floats(enemy_bullet_yinc, MAX_BULLETS);
    for (int b = 0; b < MAX_BULLETS; b++)
        settle_words(player_bullets[b], PLAYER_BULLET_WORDS);
}

void settle_play_values()
{
    settle_level_values();
    settle_player();
    for (int i = 0; i < MAX_ITEMS; i++)
        settle_floats(itemf[i], ITEMF_WORDS);
    settle_shots();
}
