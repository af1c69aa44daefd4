// The waits for a release, looking through the input layer.
#include "display/release_wait.h"

#include <chrono>
#include <initializer_list>
#include <thread>

#include "base/play_constants.h"
#include "display/input.h"

namespace {

// Short enough that a release is seen at once, long enough that waiting costs nothing.
constexpr std::chrono::microseconds RELEASE_LOOK_EVERY{250};

}  // namespace

void wait_until_key_up(int scancode) {
    while (input_key_down(scancode)) std::this_thread::sleep_for(RELEASE_LOOK_EVERY);
}

void wait_until_buttons_up() {
    for (int button : {MOUSE_BUTTON_1, MOUSE_BUTTON_2, MOUSE_BUTTON_3})
        while (input_button_down(button)) std::this_thread::sleep_for(RELEASE_LOOK_EVERY);
}
