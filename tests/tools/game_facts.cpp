// Test helper: prints the game's own constants that the end-to-end scripts need, as shell
// assignments (NAME=value, one a line), so a script reads them instead of copying them; the
// screens x window events table among them.
//
//   eval "$(game_facts)"
#include <cstdio>

#include "base/catalogue.h"
#include "base/state.h"
#include "game/screen_loop.h"
#include "stages/levels.h"

namespace {

// The names the end-to-end tables give the screens, the window events and their answers.
struct ScreenName {
    const char* name;
    ScreenKind kind;
};
constexpr ScreenName E2E_SCREENS[] = {
    {"title", SCREEN_TITLE}, {"help", SCREEN_HELP}, {"menu", SCREEN_MENU}, {"game", SCREEN_GAME},
    {"pause", SCREEN_PAUSE}, {"prompt", SCREEN_PROMPT}, {"entry", SCREEN_ENTRY}, {"box", SCREEN_BOX},
    {"editor", SCREEN_EDITOR}, {"testplay", SCREEN_TEST_PLAY}, {"watching", SCREEN_WATCHING},
    {"gameover", SCREEN_GAME_OVER},
};
static_assert(sizeof E2E_SCREENS / sizeof *E2E_SCREENS == SCREEN_KIND_COUNT, "a name for every screen");
constexpr const char* E2E_EVENTS[] = {"close", "focus", "f11", "plus"};
static_assert(sizeof E2E_EVENTS / sizeof *E2E_EVENTS == WINDOW_EVENT_COUNT, "a name for every event");
constexpr const char* E2E_ANSWERS[] = {"nothing", "quit_prompt", "quit", "pause", "stays", "swap",
                                       "scale", "own", "any_key"};
static_assert(sizeof E2E_ANSWERS / sizeof *E2E_ANSWERS == ANSWER_COUNT, "a name for every answer");

}  // namespace

int main() {
    std::printf("LEVEL_FILE_BYTES=%d\n", LEVEL_FILE_BYTES);
    std::printf("RESOURCE_COUNT=%d\n", RESOURCE_COUNT);
    std::printf("LAST_RESOURCE_NAME=%s\n", RESOURCE_CATALOGUE[RESOURCE_COUNT - 1].name);
    std::printf("SCORE_ENTRIES=%d\n", SCORE_ENTRIES);
    std::printf("NAME_BYTES=%d\n", NAME_BYTES);
    // The screens x window events table: WINDOW_ANSWER_title_close=quit_prompt, ...
    for (const ScreenName& screen : E2E_SCREENS)
        for (int event = 0; event < WINDOW_EVENT_COUNT; event++)
            std::printf("WINDOW_ANSWER_%s_%s=%s\n", screen.name, E2E_EVENTS[event],
                        E2E_ANSWERS[WINDOW_ANSWERS[screen.kind][event]]);
    return 0;
}
