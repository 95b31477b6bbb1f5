// ratio.cpp: timing a subject beside its floor in alternating batches, and the one-line report.
#include "bench/ratio.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The default count of 21 is odd, so the median is one of the measured batches.
int bench_batches = 21;
double bench_batch_ms = 20.0;
struct bench_ratio {
    double subject_us;                  // median time of one subject step
    double floor_us;                    // median time of one floor step
};

static const char *bench_only = "";     // only the lines whose text holds this

static double now_us()
{
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

// Microseconds of one step, over n steps.
static double batch_us(bench_step step, int n)
{
    double t0 = now_us();
    for (int i = 0; i < n; i++)
        step();
    return (now_us() - t0) / n;
}

// Steps in a batch of about bench_batch_ms.
static int steps_per_batch(bench_step step)
{
    // The first call warms up and the second is timed alone to size the batch; with 20 ms batches
    // and a 50 us step this gives 400 steps. A zero reading becomes 0.001 us, and the count is
    // kept within 1 to 10,000,000.
    step();
    double one = batch_us(step, 1);
    if (one <= 0.0)
        one = 0.001;
    double n = bench_batch_ms * 1000.0 / one;
    return n < 1.0 ? 1 : n > 1e7 ? 10000000 : (int)n;
}

static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // The vector is sorted and its middle element taken; with an odd count this is one of the
    // measured values.
    return v[v.size() / 2];
}

static bench_ratio time_ratio(bench_step subject, bench_step floor)
{
    // Batch sizes are fixed once, then subject and floor batches alternate, so a change in machine
    // speed affects both series.
    int ns = steps_per_batch(subject), nf = steps_per_batch(floor);
    std::vector<double> s, f;
    for (int b = 0; b < bench_batches; b++) {
        s.push_back(batch_us(subject, ns));
        f.push_back(batch_us(floor, nf));
    }
    bench_ratio r = { median(s), median(f) };
    return r;
}

static void print_ratio(const char *what, const char *floor, bench_ratio r, double at_most)
{
    // When the floor median is not positive, the ratio is reported as 0 rather than dividing.
    double x = r.floor_us > 0.0 ? r.subject_us / r.floor_us : 0.0;
    printf("%-50s %9.1f us | %-28s %8.1f us | %7.2f x", what, r.subject_us, floor, r.floor_us, x);
    if (at_most > 0.0)
        printf("  (at most %g x: %s)", at_most, x <= at_most ? "kept" : "NOT kept");
    printf("\n");
    fflush(stdout);
}

bool bench_wanted(const char *what)
{
    return strstr(what, bench_only) != nullptr;
}

void measure(const char *what, const char *floor_name, bench_step subject, bench_step floor,
             double at_most)
{
    if (bench_wanted(what))
        print_ratio(what, floor_name, time_ratio(subject, floor), at_most);
}

void read_bench_options(int argc, char **argv)
{
    // The bound i + 1 < argc ensures each option has its value. The |1 forces the batch count odd
    // and at least 1, so 20 becomes 21 and 0 becomes 1. The batch length is never below 0.1 ms.
    for (int i = 1; i + 1 < argc; i++) {
        if (strcmp(argv[i], "--batches") == 0)
            bench_batches = std::max(1, atoi(argv[++i]) | 1);
        else if (strcmp(argv[i], "--batch-ms") == 0)
            bench_batch_ms = std::max(0.1, atof(argv[++i]));
        else if (strcmp(argv[i], "--only") == 0)
            bench_only = argv[++i];
    }
}
