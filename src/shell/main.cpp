// The program's entry: start up, alternate title screen and recorded games (or edit stages),
// shut down; or watch or verify recorded games.
#include <allegro.h>

#include <cstdio>

#include "base/file_places.h"
#include "display/window_identity.h"
#include "editor/editor.h"
#include "game/game_loop.h"
#include "menu/current_set.h"
#include "menu/edit_page.h"
#include "menu/menu.h"
#include "replay/recorder.h"
#include "scores/game_over.h"
#include "shell/command_line.h"
#include "shell/replay_runs.h"
#include "shell/startup.h"
#include "stages/chosen_set.h"

// A stage set named on the command line is read before anything starts, so a damaged one ends
// the run with its reason and no file is touched.
bool open_named_sets(const CommandLine& line) {
    char message[FILE_PATH_BYTES + 128];
    const bool own_stages = !line.edit_set || is_game_level_file(line.edit_set);
    bool opened = !line.edit ? !line.stages || choose_stage_set(line.stages, message, sizeof message)
                  : own_stages ? open_default_set_for_editing(message, sizeof message)
                               : open_set_for_editing(line.edit_set, message, sizeof message);
    if (!opened) std::fprintf(stderr, "quelb: %s\n", message);
    return opened;
}

int main(int argc, char** argv) {
    window_icon = quelb_window_icon;
    CommandLine line = read_command_line(argc, argv);
    if (answer_command_line(line)) return 0;
    choose_program_data_folder();  // the game's own stages are known before any set is read
    if (line.mode == RUN_VERIFY) return verify_replays(line.verify_files, line.verify_count, line.stages);
    if (line.mode == RUN_REPLAY) return watch_replay_file(line.replay_file, line);
    if (!open_named_sets(line)) return 1;
    start_up(line);
    if (!line.stages && !line.edit) choose_remembered_set();
    if (line.edit) run_editor();
    while (!line.edit && title_and_menu()) {
        start_recorded_game();
        play_game();
        finish_recording();
        show_game_over();
    }
    shut_down();
    return 0;
}
END_OF_MAIN()
