// Plays every stage of a stage source with each scripted player and prints the figures of each
// as a table, then whole games from the first stage; fails when a figure lies outside its band.
// --assists N plays N whole games of the novice under each assist shown (SHOWN_ASSISTS) too.
//   check_stage_play [--player NAME] [--games N] [--assists N] GAME_DIR STAGES.txt [RUNS [FIRST LAST]]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "headless_mouse.h"
#include "stage_play.h"
#include "stage_source.h"

namespace {

constexpr int FULL_RUNS = 16;
constexpr int FULL_GAMES = 8;

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--player novice|regular|expert] [--games N] [--assists N] GAME_DIR STAGES.txt [RUNS [FIRST LAST]]\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quelb_tools;
    std::vector<PlayerProfile> players;
    int games = FULL_GAMES;
    int assisted_games = 0;
    int a = 1;
    for (; a + 1 < argc && std::strncmp(argv[a], "--", 2) == 0; a += 2) {
        if (std::strcmp(argv[a], "--games") == 0) {
            games = std::atoi(argv[a + 1]);
            continue;
        }
        if (std::strcmp(argv[a], "--assists") == 0) {
            assisted_games = std::atoi(argv[a + 1]);
            continue;
        }
        if (std::strcmp(argv[a], "--player") != 0) return usage(argv[0]);
        int p = 0;
        while (p < PLAYER_PROFILES && std::strcmp(argv[a + 1], profile_name(static_cast<PlayerProfile>(p))) != 0) p++;
        if (p == PLAYER_PROFILES) return usage(argv[0]);
        players.push_back(static_cast<PlayerProfile>(p));
    }
    const int left = argc - a;
    if (left != 2 && left != 3 && left != 5) return usage(argv[0]);
    if (players.empty())
        for (int p = 0; p < PLAYER_PROFILES; p++) players.push_back(static_cast<PlayerProfile>(p));
    const int runs = left >= 3 ? std::atoi(argv[a + 2]) : FULL_RUNS;
    const int first = left == 5 ? std::atoi(argv[a + 3]) : 1;
    const int last = left == 5 ? std::atoi(argv[a + 4]) : STAGE_COUNT;
    const char* source = argv[a + 1];
    try {
        static StageSet set;
        read_stage_source(source, set);
        if (!start_headless_play(argv[a])) return 1;
        bool inside = true;
        for (PlayerProfile player : players) {
            std::printf("\n%s player, %d attempts at each stage:\n\n", profile_name(player), runs);
            inside = check_stage_play(set, source, player, runs, first, last, set_headless_flick, stdout) && inside;
        }
        if (games > 0) {
            std::printf("\nwhole games of %.0f minutes from the first stage:\n\n%s\n", GAME_MINUTES,
                        game_figures_heading().c_str());
            for (PlayerProfile player : players)
                inside = check_whole_games(set, source, player, games, set_headless_flick, stdout) && inside;
        }
        if (assisted_games > 0) {
            std::printf("\nwhole games of %.0f minutes of the %s player with assists:\n\n", GAME_MINUTES,
                        profile_name(PLAYER_NOVICE));
            show_assisted_games(set, PLAYER_NOVICE, assisted_games, set_headless_flick, stdout);
        }
        return inside ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "check_stage_play: %s\n", e.what());
        return 1;
    }
}
