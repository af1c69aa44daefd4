// The program's entry: start up, alternate title screen and recorded games, shut down; or
// watch or verify recorded games.
#include <allegro.h>

#include "replay/recorder.h"
#include "replay/verify.h"
#include "replay/watch.h"
#include "scores/title.h"
#include "shell/command_line.h"
#include "shell/game_loop.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    CommandLine line = read_command_line(argc, argv);
    if (answer_command_line(line)) return 0;
    if (line.mode == RUN_VERIFY) return verify_replays(line.verify_files, line.verify_count);
    if (line.mode == RUN_REPLAY) return watch_replay_file(line.replay_file, line);
    start_up(line);
    while (title_screen()) {
        start_recorded_game();
        play_game();
        finish_recording();
    }
    shut_down();
    return 0;
}
END_OF_MAIN()
