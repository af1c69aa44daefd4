// The program's entry: start up, alternate title screen and games, shut down.
#include <allegro.h>

#include "scores/title.h"
#include "shell/command_line.h"
#include "shell/game_loop.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    CommandLine line = read_command_line(argc, argv);
    if (answer_command_line(line)) return 0;
    start_up(line);
    while (title_screen()) {
        start_new_game();
        play_game();
    }
    shut_down();
    return 0;
}
END_OF_MAIN()
