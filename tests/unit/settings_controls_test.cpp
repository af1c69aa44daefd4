// The controls in the settings file and on their page: kept, loaded back into the input layer's
// controls, and a key given to one role taken from any other.
#include <gtest/gtest.h>

#include <filesystem>

#include "display/controls.h"
#include "menu/controls_page.h"
#include "settings/settings.h"
#include "support/game_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// Drives the control settings through their whole path: set in saved_settings, written to the
// configuration file, loaded back and handed to the controls that the input layer reads. The
// settings and the controls are globals shared by the tests, so the fixture restores them after
// each one, and XDG_CONFIG_HOME points into a temporary folder. The tests cover the round trip,
// the defaults, the reassigning of a key and the comparison on which the other checks lean.
class ControlSettings : public GameTest {
protected:
    TempWorkDir dir;
    // Must stay below dir: members are built in the order they are declared, and this one takes
    // its value from dir.path().
    ScopedEnv config{"XDG_CONFIG_HOME", dir.path().c_str()};
    void TearDown() override {
        saved_settings = run_settings = DEFAULT_SETTINGS;
        controls = DEFAULT_CONTROLS;
        GameTest::TearDown();
    }
};

TEST_F(ControlSettings, WhatIsChosenIsKeptAndComesBackAsTheControls) {
    Settings chosen = DEFAULT_SETTINGS;
    chosen.key_up = KEY_I;
    chosen.key_down_too = NO_KEY;
    chosen.key_launch_too = KEY_ENTER_PAD;
    chosen.key_speed = FASTEST_KEY_SPEED;
    chosen.sensitivity = 150;
    chosen.inverted = true;
    saved_settings = chosen;
    save_settings();
    // The globals are wiped after the save, so the chosen values can come back only from the file.
    saved_settings = run_settings = DEFAULT_SETTINGS;
    controls = DEFAULT_CONTROLS;
    load_settings();
    EXPECT_TRUE(same_settings(saved_settings, chosen));
    EXPECT_EQ(controls.keys[ROLE_UP], KEY_I);
    EXPECT_EQ(controls.keys[ROLE_DOWN_TOO], NO_KEY);
    EXPECT_EQ(controls.keys[ROLE_LAUNCH_TOO], KEY_ENTER_PAD);
    // A role that was not changed keeps its default through the save and the load.
    EXPECT_EQ(controls.keys[ROLE_PUSH], KEY_RIGHT);
    EXPECT_EQ(controls.key_speed, FASTEST_KEY_SPEED);
    EXPECT_EQ(controls.sensitivity, 150);
    EXPECT_TRUE(controls.inverted);
}

TEST_F(ControlSettings, TheDefaultsAreTheDesignsKeys) {
    load_settings();  // no file yet
    EXPECT_EQ(controls.keys[ROLE_UP], KEY_UP);
    EXPECT_EQ(controls.keys[ROLE_UP_TOO], KEY_W);
    EXPECT_EQ(controls.keys[ROLE_DOWN], KEY_DOWN);
    EXPECT_EQ(controls.keys[ROLE_DOWN_TOO], KEY_S);
    EXPECT_EQ(controls.keys[ROLE_LAUNCH], KEY_SPACE);
    EXPECT_EQ(controls.keys[ROLE_PUSH], KEY_RIGHT);
    EXPECT_EQ(controls.keys[ROLE_PUSH_TOO], KEY_D);
    EXPECT_EQ(controls.sensitivity, DEFAULT_SENSITIVITY);
    EXPECT_FALSE(controls.inverted);
    for (int role = 0; role < KEY_ROLES; role++)
        EXPECT_FALSE(controls.keys[role] != NO_KEY && reserved_key(controls.keys[role])) << role;
}

TEST_F(ControlSettings, AKeyGivenToOneRoleLeavesTheOther) {
    const struct {
        int role, scancode, emptied;  // emptied: the role left without a key, or KEY_ROLES
    } cases[] = {
        {ROLE_UP, KEY_D, ROLE_PUSH_TOO}, {ROLE_LAUNCH_TOO, KEY_RIGHT, ROLE_PUSH},
        {ROLE_UP, KEY_I, KEY_ROLES},     {ROLE_UP, KEY_UP, KEY_ROLES},
    };
    for (const auto& c : cases) {
        // Without this reset, a role emptied by one case would still be empty in the next.
        saved_settings = run_settings = DEFAULT_SETTINGS;
        controls = DEFAULT_CONTROLS;
        chosen_key(c.role, c.scancode);
        EXPECT_EQ(controls.keys[c.role], c.scancode);
        for (int role = 0; role < KEY_ROLES; role++) {
            if (role == c.role) continue;
            // KEY_ROLES is one past the last role, so a case with that value expects no other role
            // to change.
            const int expected = role == c.emptied ? NO_KEY : DEFAULT_CONTROLS.keys[role];
            EXPECT_EQ(controls.keys[role], expected) << "role " << role << " after " << c.scancode;
        }
        Settings loaded = saved_settings;
        // chosen_key has to save by itself. Even choosing KEY_UP again must write, since the case
        // before left KEY_I in the file.
        load_settings();
        EXPECT_TRUE(same_settings(saved_settings, loaded)) << "kept in the file";
    }
}

TEST_F(ControlSettings, EachControlSettingCounts) {
    int Settings::*const fields[] = {&Settings::key_up,     &Settings::key_up_too,     &Settings::key_down,
                                     &Settings::key_down_too, &Settings::key_launch,  &Settings::key_launch_too,
                                     &Settings::key_push,   &Settings::key_push_too,   &Settings::key_speed,
                                     &Settings::sensitivity};
    for (int Settings::*field : fields) {
        Settings odd = DEFAULT_SETTINGS;
        odd.*field += 1;
        EXPECT_FALSE(same_settings(odd, DEFAULT_SETTINGS));
    }
    Settings odd = DEFAULT_SETTINGS;
    // The table holds pointers to int members, so the bool is tried apart.
    odd.inverted = true;
    EXPECT_FALSE(same_settings(odd, DEFAULT_SETTINGS));
}

}  // namespace
