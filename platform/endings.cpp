// endings.cpp: how the programs end when the window system goes away or a signal asks them to quit.
#include "platform/internal.h"
#include "platform/platform.h"

#include <allegro/internal/aintern.h>   // _allegro_in_exit: set when the library shuts down at exit
#include <xalleg.h>                     // the driver's window lock
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Ctrl+C, TERM, a hang-up and Ctrl+\; but a hang-up that was ignored when
// the program started (nohup) stays ignored. The library keeps its own
// handlers for the faults (SEGV, ABRT, FPE, ILL).
static const int quit_signal_numbers[] = { SIGINT, SIGTERM, SIGHUP, SIGQUIT };
enum { QUIT_SIGNAL_COUNT = sizeof quit_signal_numbers / sizeof quit_signal_numbers[0] };
static int hangup_ignored;

static sigset_t quit_signals()
{
    sigset_t s;
    sigemptyset(&s);
    for (int i = 0; i < QUIT_SIGNAL_COUNT; i++)
        if (quit_signal_numbers[i] != SIGHUP || !hangup_ignored)
            sigaddset(&s, quit_signal_numbers[i]);
    return s;
}

static void block_quit_signals()
{
    sigset_t s = quit_signals();
    pthread_sigmask(SIG_BLOCK, &s, NULL);
}

// ---------------------------------------------------------------------------
// The window system goes away
// ---------------------------------------------------------------------------

// The window manager or xkill closed our connection, the session ended or
// the server stopped. The X library reports it on the thread that met it;
// its own report prints its message and ends the program with status 1.
// Met on the main thread, the library shuts down on the way out, after the
// hold is let go. Met on the library's thread, the program ends without
// that: the main thread goes on drawing into the library's screen, which the
// shut-down would free under it. The program is ending already: a quit
// signal changes nothing now.
static XIOErrorHandler x_library_report;
static volatile sig_atomic_t window_lost;
static volatile sig_atomic_t lost_on_library_thread;

static int window_system_went_away(Display *d)
{
    block_quit_signals();
    window_lost = 1;
    if (!on_main_thread())
        lost_on_library_thread = 1;
    window_system_gone();
    if (x_library_report)
        return x_library_report(d);
    exit(1);
}

// Runs at exit before the library's shut-down.
static void end_at_once_if_lost_on_library_thread()
{
    if (!lost_on_library_thread)
        return;
    fflush(NULL);
    _exit(1);
}

// ---------------------------------------------------------------------------
// Quit signals
// ---------------------------------------------------------------------------

// Ctrl+C (INT), TERM, a hang-up (HUP) or Ctrl+\ (QUIT): the library shuts
// down (the screen and keyboard are given back, the configuration is
// written), then the program ends by the signal itself, its action back to
// the default, so that its parent sees the usual status (130, 143, 129 and
// 131 in a shell). Only QUIT's default writes a core, where dumps are on.
//
// A handler may shut the library down only where neither thread is in the
// middle of window work. So it only notes the signal when the main thread
// is in a sleep (the sleep ends the program as it wakes: a signal breaks the
// sleep) or while the library's thread is held or the window lock is taken
// (the next sleep ends it, or the library's thread sends the signal again
// at its next beat); elsewhere (a dialog of the library's own) it ends the
// program at once, as the library's own handler did.
volatile sig_atomic_t inside_sleep;
static volatile sig_atomic_t quit_signal;

// The library shuts down at the program's exit, or the window system is gone.
static int ending_already()
{
    return _allegro_in_exit || window_lost;
}

[[noreturn]] static void end_by_signal(int sig)
{
    let_go_of_library_thread();
    allegro_exit();
    signal(sig, SIG_DFL);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, sig);
    pthread_sigmask(SIG_UNBLOCK, &s, NULL);
    raise(sig);
    _exit(128 + sig);   // not reached: the signal ends the program
}

static void on_quit_signal(int sig)
{
    int saved_errno = errno;
    if (!quit_signal)
        quit_signal = sig;
    if (!ending_already()) {
        if (!on_main_thread())
            send_to_main_thread(quit_signal);
        else if (!inside_sleep && !library_thread_held() && _xwin.lock_count == 0)
            end_by_signal(quit_signal);
    }
    errno = saved_errno;
}

// The program's own shut-down of the library. A quit signal that comes
// meanwhile waits, and ends the program as soon as the library is down.
void shut_library_down()
{
    sigset_t quit = quit_signals(), old;
    pthread_sigmask(SIG_BLOCK, &quit, &old);
    let_go_of_library_thread();
    allegro_exit();
    pthread_sigmask(SIG_SETMASK, &old, NULL);
    end_if_quit_signalled();
}

void end_if_quit_signalled()
{
    if (quit_signal && on_main_thread() && !ending_already())
        end_by_signal(quit_signal);
}

void repeat_quit_signal()
{
    if (quit_signal)
        send_to_main_thread(quit_signal);
}

// After each start-up: the library has put its own handlers in place (QUIT
// among them, whose ending is an abort while its thread is held).
void install_endings()
{
    struct sigaction sa;
    if (!x_library_report) {
        x_library_report = XSetIOErrorHandler(window_system_went_away);
        atexit(end_at_once_if_lost_on_library_thread);
        sigaction(SIGHUP, NULL, &sa);
        hangup_ignored = sa.sa_handler == SIG_IGN;
    }
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_quit_signal;
    sa.sa_mask = quit_signals();
    sa.sa_flags = SA_RESTART;
    for (int i = 0; i < QUIT_SIGNAL_COUNT; i++)
        if (sigismember(&sa.sa_mask, quit_signal_numbers[i]))
            sigaction(quit_signal_numbers[i], &sa, NULL);
}

// ---------------------------------------------------------------------------
// The program we wait for
// ---------------------------------------------------------------------------

// The game runs the editor with its own library shut down. A quit signal
// meanwhile is passed on to the editor, which ends by it as we do; it has
// CHILD_GRACE_NS to do so and is killed after that. Then we end by the
// signal too, so that no editor is left running without the game that
// started it.
//
// The quit signals and SIGCHLD stay blocked through the wait and are taken
// with sigwaitinfo: nothing runs in a handler, and no signal can come
// between a look at the child and the wait that follows it.
static const long long CHILD_GRACE_NS = 3000000000LL;

extern char **environ;

// The next of the waited signals; -1 when the deadline (if any) comes first.
static int next_signal(const sigset_t *waited, long long deadline)
{
    if (!deadline)
        return sigwaitinfo(waited, NULL);
    long long left = deadline - monotonic_ns();
    if (left <= 0)
        return -1;
    timespec t = timespec_of(left);
    return sigtimedwait(waited, NULL, &t);
}

// 1 once the child is reaped, with its wait status.
static int wait_for_child(pid_t pid, const sigset_t *waited, int *status)
{
    long long deadline = 0;     // after a quit signal: the end of the child's time
    for (;;) {
        pid_t reaped = waitpid(pid, status, WNOHANG);
        if (reaped != 0)
            return reaped == pid;
        if (deadline && monotonic_ns() >= deadline) {
            kill(pid, SIGKILL);
            deadline = 0;       // SIGCHLD follows
        }
        int sig = next_signal(waited, deadline);
        if (sig > 0 && sig != SIGCHLD) {
            kill(pid, sig);
            if (!quit_signal) {
                quit_signal = sig;
                deadline = monotonic_ns() + CHILD_GRACE_NS;
            }
        }
    }
}

// The child starts with the signal mask we had before the wait.
int run_watched_program(const char *path, char *const argv[], int *status)
{
    sigset_t waited = quit_signals(), old;
    sigaddset(&waited, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &waited, &old);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setsigmask(&attr, &old);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid;
    int ran = posix_spawn(&pid, path, NULL, &attr, argv, environ) == 0 &&
              wait_for_child(pid, &waited, status);
    posix_spawnattr_destroy(&attr);
    end_if_quit_signalled();
    pthread_sigmask(SIG_SETMASK, &old, NULL);
    return ran;
}
