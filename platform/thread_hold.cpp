// thread_hold.cpp: holding the library's background thread while the program sleeps, and letting it go.
//
// Why: the library runs a background thread for the window system (keys,
// buttons, the pointer, putting drawing on the screen). Let go, it wakes
// every millisecond and does that work every ten, and on a shared machine
// each wake-up costs more than a whole frame of play: an idle program would
// take several per cent of a core. Held while we sleep, an idle program
// stays under 2 % of a core. It can only be stopped at one of its
// ten-millisecond beats.
//
// So while we sleep it is held, and we do its work ourselves around the
// sleep: before it the drawing of the pass is sent out, and on waking the
// window system is asked for everything up to now (keys, buttons and the
// pointer are fresh when we look; the drawing sent has been taken). Only
// the waking needs a round trip to the window system. The thread stays held
// through the short work between two sleeps. A watchdog lets it go when we
// have been awake for HOLD_AWAKE_NS, so that any wait of the library's own
// (a dialog, a key read) still gets its input; it looks at most every
// WATCHDOG_LOOK_NS, not at every sleep. A sound driver mixes on that thread:
// with one installed it keeps its beat.
//
// The library shuts down by joining that thread, so it must be let go before
// the library shuts down: the watchdog does it, a quit signal does it
// (endings.cpp), and so does a broken connection to the window system.
//
// Library internals this relies on (Allegro 4.4, its X11 driver, declared in
// allegro/platform/aintunix.h and xalleg.h):
// - _unix_bg_man, the background thread's manager: disable_interrupts()
//   makes the thread wait at its next beat (after finishing the one it is
//   in), enable_interrupts() lets it go; multi_threaded tells it is a thread.
// - _xwin_input_handler, the hook _xwin_handle_input calls for the driver's
//   window work inside the driver's window lock, on that thread or ours;
//   _xwin_private_handle_input is the driver's own work.
// - _xwin.display, the connection, to send the drawing without a round trip.
// - _xwin.lock_count and XUNLOCK, the driver's window lock, given up by the
//   main thread when it meets a broken connection (window_system_gone).
// - system_driver and digi_driver ids: only the X11 driver, without sound.
#include "platform/internal.h"
#include "platform/platform.h"

#include <allegro/platform/aintunix.h>
#include <xalleg.h>     // the X driver's display, its window lock and its hook for window work
#include <atomic>
#include <pthread.h>

enum {
    HOLD_AWAKE_NS = 5000000,
    WATCHDOG_LOOK_NS = 20000000
};

static pthread_t main_thread;
static int main_thread_known;

static pthread_mutex_t hold_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t hold_changed;             // on the monotonic clock
static std::atomic<int> background_held(0);     // we hold the library's thread; changed under hold_lock
static int held_sleeping;                       // the caller is in a held sleep
static long long sleep_end_ns;                  // when that sleep ends, or the last one ended
static int watchdog_state;                      // 0 not yet started, 1 running, -1 could not start
static std::atomic<int> connection_broken(0);   // set once, when the window system went away

int on_main_thread()
{
    return main_thread_known && pthread_equal(pthread_self(), main_thread);
}

void send_to_main_thread(int sig)
{
    if (main_thread_known)
        pthread_kill(main_thread, sig);
}

int library_thread_held()
{
    return background_held;
}

// The watchdog looks HOLD_AWAKE_NS after the end of the sleep it knows of;
// when a new sleep has begun meanwhile it looks again after that one, so
// sleeps back to back cost it one wake-up each at most. Without a window
// system there is nothing to watch: it ends.
static void *release_watchdog(void *)
{
    pthread_mutex_lock(&hold_lock);
    while (!connection_broken) {
        if (!background_held) {
            pthread_cond_wait(&hold_changed, &hold_lock);
            continue;
        }
        long long now = monotonic_ns(), due = sleep_end_ns + HOLD_AWAKE_NS;
        if (held_sleeping || now < due) {
            if (due < now + WATCHDOG_LOOK_NS)
                due = now + WATCHDOG_LOOK_NS;
            timespec ts = timespec_of(due);
            pthread_cond_timedwait(&hold_changed, &hold_lock, &ts);
            continue;
        }
        _unix_bg_man->enable_interrupts();
        background_held = 0;
    }
    watchdog_state = 0;
    pthread_mutex_unlock(&hold_lock);
    return NULL;
}

// The watchdog takes no signals: a quit signal goes to the main thread.
static int start_watchdog()
{
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_init(&hold_changed, &attr);
    pthread_condattr_destroy(&attr);
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    pthread_t t;
    int started = pthread_create(&t, NULL, release_watchdog, NULL) == 0;
    pthread_sigmask(SIG_SETMASK, &old, NULL);
    if (!started)
        return -1;
    pthread_detach(t);
    return 1;
}

// Only the X window system driver's thread, and only without sound.
static int may_hold_background_thread()
{
    if (connection_broken || !system_driver || system_driver->id != SYSTEM_XWINDOWS ||
        !_unix_bg_man || !_unix_bg_man->multi_threaded ||
        (digi_driver && digi_driver->id != DIGI_NONE))
        return 0;
    if (watchdog_state == 0)
        watchdog_state = start_watchdog();
    return watchdog_state == 1;
}

// The driver's window work goes through this hook, on its thread or ours.
// Before a held sleep only the drawing is sent; the round trip that makes
// sure the window system took it comes on waking, before anything is drawn
// again. Once the connection is broken there is no window work left to do.
// On the library's own thread the hook also passes on a quit signal the main
// thread has not acted on yet.
static void (*driver_window_work)(void);
static int sending_drawing_only;

static void do_window_work()
{
    if (connection_broken)
        return;
    if (!on_main_thread())
        repeat_quit_signal();
    if (sending_drawing_only && _xwin.display)
        XFlush(_xwin.display);
    else if (driver_window_work)
        driver_window_work();
    else
        _xwin_private_handle_input();
}

static void hook_window_work()
{
    if (_xwin_input_handler != do_window_work) {
        driver_window_work = _xwin_input_handler;
        _xwin_input_handler = do_window_work;
    }
}

// The hook is in place from the start, so that the library's thread never
// touches a broken connection (window_system_gone).
void prepare_thread_hold()
{
    main_thread = pthread_self();
    main_thread_known = 1;
    hook_window_work();
}

static void send_drawing()
{
    hook_window_work();
    sending_drawing_only = 1;
    _xwin_handle_input();
    sending_drawing_only = 0;
}

// Holds the thread (it may still be finishing its work) for a sleep to t and
// sends the drawing out; 0 when the thread may not be held.
int begin_held_sleep(long long t)
{
    if (!may_hold_background_thread())
        return 0;
    pthread_mutex_lock(&hold_lock);
    if (!background_held) {
        _unix_bg_man->disable_interrupts();
        background_held = 1;
        pthread_cond_signal(&hold_changed);     // the watchdog starts to look
    }
    held_sleeping = 1;
    sleep_end_ns = t;
    pthread_mutex_unlock(&hold_lock);
    send_drawing();
    return 1;
}

void end_held_sleep()
{
    _xwin_handle_input();
    pthread_mutex_lock(&hold_lock);
    held_sleeping = 0;
    sleep_end_ns = monotonic_ns();
    pthread_mutex_unlock(&hold_lock);
}

void let_go_of_library_thread()
{
    pthread_mutex_lock(&hold_lock);
    if (background_held) {
        _unix_bg_man->enable_interrupts();
        background_held = 0;
    }
    held_sleeping = 0;
    if (watchdog_state == 1)
        pthread_cond_signal(&hold_changed);
    pthread_mutex_unlock(&hold_lock);
}

// The X library reports a broken connection on the thread that met it, in
// the middle of its window work, and then ends the program; the library
// shuts down on that thread and joins its own background thread.
//
// Met on the library's thread: that thread is not held (it was at work) and
// joins nothing of ours; it may hold the driver's window lock and the main
// thread may be waiting for it, so nothing here waits for anything.
//
// Met on the main thread: it holds the driver's window lock for good (it
// never returns from the report), and the library's thread, let go, would
// wait for that lock at its next beat, in the middle of the beat that the
// library's shut-down waits for: so the main thread gives the lock up, and
// the hook makes the library's thread's window work empty; then it lets the
// thread go, before the library shuts down.
void window_system_gone()
{
    connection_broken = 1;
    if (!on_main_thread()) {
        if (watchdog_state == 1)
            pthread_cond_signal(&hold_changed);     // the watchdog ends
        return;
    }
    hook_window_work();
    if (_xwin.display) {    // the library is not closing the connection itself
        while (_xwin.lock_count > 0)
            XUNLOCK();
    }
    let_go_of_library_thread();
}
