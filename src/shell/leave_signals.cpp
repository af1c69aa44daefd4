// Leaving on SIGINT, SIGTERM and SIGHUP with the top ten saved. The handler only notes the
// signal; the game acts on it where it waits, outside any handler.
#include "shell/leave_signals.h"

#include <allegro.h>

#include <pthread.h>

#include <csignal>

#include "base/ticks.h"
#include "replay/recorder.h"
#include "replay/top_ten_replays.h"
#include "scores/score_table.h"

namespace {

volatile std::sig_atomic_t leave_signal;

void note_leave_signal(int signal_number) { leave_signal = signal_number; }

sigset_t leave_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, signal_number);
    return set;
}

}  // namespace

void hold_leave_signals() {
    const sigset_t set = leave_signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void catch_leave_signals() {
    wait_listener = leave_if_signalled;
    struct sigaction action {};
    action.sa_handler = note_leave_signal;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
    const sigset_t set = leave_signals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void leave_if_signalled() {
    const int signal_number = leave_signal;
    if (!signal_number) return;
    leave_signal = 0;
    if (recording_game()) {
        finish_recording();
        keep_top_ten_replay(insert_score());
    }
    save_score_table();
    allegro_exit();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}
