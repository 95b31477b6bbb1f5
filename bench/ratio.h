// ratio.h: a subject timed beside its floor in short alternating batches of one run, as a ratio of medians.
#ifndef VX_BENCH_RATIO_H
#define VX_BENCH_RATIO_H

// The machine is shared and its speed comes and goes: absolute times are not
// stable, a subject and its floor measured side by side are. Each batch runs
// one of them for about bench_batch_ms; the batches alternate.
typedef void (*bench_step)();

extern int bench_batches;               // batches of each (odd: the median is one of them)
extern double bench_batch_ms;           // the length of one batch

// Times subject beside floor and prints one line: what, both medians, the
// ratio and, when at_most > 0, the bound it must keep; unless --only leaves
// what out.
void measure(const char *what, const char *floor_name, bench_step subject, bench_step floor,
             double at_most);
bool bench_wanted(const char *what);    // what contains the --only text (or there is none)
void read_bench_options(int argc, char **argv);     // --batches N, --batch-ms T, --only TEXT

#endif
