// endings.cpp: how the programs end when the window system goes away.
#include "platform/internal.h"
#include "platform/platform.h"

#include <xalleg.h>                     // the X library
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// ---------------------------------------------------------------------------
// The window system goes away
// ---------------------------------------------------------------------------

// The window manager or xkill closed our connection, the session ended or
// the server stopped. The X library reports it on the thread that met it;
// its own report prints its message and ends the program with status 1.
// Met on the main thread, the library shuts down on the way out, after the
// hold is let go. Met on the library's thread, the program ends without
// that: the main thread goes on drawing into the library's screen, which the
// shut-down would free under it.
static XIOErrorHandler x_library_report;
static volatile sig_atomic_t lost_on_library_thread;

static int window_system_went_away(Display *d)
{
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

// After each start-up.
void install_endings()
{
    if (!x_library_report) {
        x_library_report = XSetIOErrorHandler(window_system_went_away);
        atexit(end_at_once_if_lost_on_library_thread);
    }
}
