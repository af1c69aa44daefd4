// The program's entry: start up, alternate title screen and games, shut down.
#include <allegro.h>

#include <cstring>

#include "shell/game_loop.h"
#include "shell/startup.h"
#include "scores/title.h"

int main(int argc, char** argv) {
    bool windowed = !(argc > 1 && std::strcmp(argv[1], "-f") == 0);
    start_up(windowed);
    while (title_screen()) {
        start_new_game();
        play_game();
    }
    shut_down();
    return 0;
}
END_OF_MAIN()
