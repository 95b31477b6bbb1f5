// bench_level.cpp: how long reading and writing a level and one animation step take.
#include "vx.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

// These three are defined here with plain bodies: the two sorts only return the item and enemy
// counts from the level header, and construct_lift passes its arguments straight to allocate_lift.
int sort_items() { return level_header[HDR_ITEM_COUNT]; }
int sort_enemies() { return level_header[HDR_ENEMY_COUNT]; }
int construct_lift(int n, const char *name, int w, int h, int col, int ns)
{
    return allocate_lift(n, name, w, h, col, ns);
}

static void load_first_level(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(load_level(1, 0));
}
BENCHMARK(load_first_level)->Unit(benchmark::kMillisecond);

static void save_a_level(benchmark::State &state)
{
    load_level(1, 0);
    // level_filename is pointed at a temporary path before the save loop, and that file is removed
    // after the loop ends.
    snprintf(level_filename, sizeof level_filename, "/tmp/vxbench.VXL");
    for (auto _ : state)
        benchmark::DoNotOptimize(save_level(1000));
    remove("/tmp/vxbench.VXL");
}
BENCHMARK(save_a_level)->Unit(benchmark::kMillisecond);

static void animation_step(benchmark::State &state)
{
    for (auto _ : state)
        update_animations();
}
BENCHMARK(animation_step);

int main(int argc, char **argv)
{
    if (!platform_init_headless() || chdir(VX_DATA_DIR) != 0)
        return 1;
    messages_silenced = 1;
    create_shape_bitmaps();
    load_sprit_file();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
