// quelb.cfg: what is written is read back, a damaged file gives the defaults, and the command
// line overrides the file for one run; the volume setting scales every sound.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/resources.h"
#include "play/sound.h"
#include "settings/settings.h"
#include "shell/command_line.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

bool same_settings(const Settings& a, const Settings& b) {
    return a.scale == b.scale && a.full_screen == b.full_screen && a.fitted == b.fitted &&
           a.volume == b.volume;
}

std::vector<unsigned char> bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(SettingsFile, WhatIsWrittenIsReadBack) {
    TempWorkDir dir;
    const Settings cases[] = {
        DEFAULT_SETTINGS,
        {3, true, true, 40},
        {SCALE_AUTO, false, false, 0},
        {MAX_SCALE, true, false, MAX_VOLUME},
    };
    for (const Settings& written : cases) {
        ASSERT_TRUE(write_settings_file("quelb.cfg", written));
        Settings read{};
        EXPECT_EQ(read_settings_file("quelb.cfg", read), SETTINGS_READ);
        EXPECT_TRUE(same_settings(read, written)) << "scale " << written.scale;
        EXPECT_FALSE(dir.exists("quelb.cfg.new"));
    }
}

TEST(SettingsFile, AMissingFileOrMissingSettingsGiveTheDefaults) {
    TempWorkDir dir;
    Settings read{};
    EXPECT_EQ(read_settings_file("quelb.cfg", read), SETTINGS_MISSING);
    EXPECT_TRUE(same_settings(read, DEFAULT_SETTINGS));

    dir.write("quelb.cfg", bytes("# only the volume\n[sound]\nvolume = 25\n"));
    EXPECT_EQ(read_settings_file("quelb.cfg", read), SETTINGS_READ);
    Settings expected = DEFAULT_SETTINGS;
    expected.volume = 25;
    EXPECT_TRUE(same_settings(read, expected));
}

TEST(SettingsFile, ADamagedFileGivesTheDefaults) {
    const char* cases[] = {
        "[display]\nscale = 99\n",
        "[display]\nscale = -1\n",
        "[display]\nscale = two\n",
        "[display]\nscale = 2x\n",
        "[display]\nfull_screen = 2\n",
        "[sound]\nvolume = 101\n",
        "[sound]\nvolume = 99999999999999999999\n",
        "[display]\nscale = 2\nthis line is no setting\n",
        "[display\nscale = 2\n",
    };
    TempWorkDir dir;
    for (const char* text : cases) {
        dir.write("quelb.cfg", bytes(text));
        Settings read{7, true, true, 7};
        EXPECT_EQ(read_settings_file("quelb.cfg", read), SETTINGS_DAMAGED) << text;
        EXPECT_TRUE(same_settings(read, DEFAULT_SETTINGS)) << text;
    }
}

TEST(SettingsFile, BinaryHugeOrUnreadableFilesGiveTheDefaults) {
    TempWorkDir dir;
    Settings read{};
    std::vector<unsigned char> binary;
    for (int i = 0; i < 4096; i++) binary.push_back(static_cast<unsigned char>(i * 37 + 11));
    dir.write("quelb.cfg", binary);
    EXPECT_EQ(read_settings_file("quelb.cfg", read), SETTINGS_DAMAGED);

    dir.write("quelb.cfg", std::vector<unsigned char>(100000, '#'));
    EXPECT_EQ(read_settings_file("quelb.cfg", read), SETTINGS_DAMAGED);

    ASSERT_EQ(mkdir("folder.cfg", 0700), 0);
    EXPECT_EQ(read_settings_file("folder.cfg", read), SETTINGS_DAMAGED);
    EXPECT_TRUE(same_settings(read, DEFAULT_SETTINGS));
}

TEST(SettingsFile, TheCommandLineOverridesTheFileForOneRun) {
    struct Case {
        std::vector<const char*> args;
        Settings expected;
        bool unknown;
    };
    const Settings file{3, true, false, 60};
    const Case cases[] = {
        {{"quelb"}, file, false},
        {{"quelb", "--window"}, {3, false, false, 60}, false},
        {{"quelb", "-f", "--scale", "2"}, {2, true, false, 60}, false},
        {{"quelb", "--scale=auto"}, {SCALE_AUTO, true, false, 60}, false},
        {{"quelb", "--scale", "9"}, file, true},
        {{"quelb", "--scale"}, file, true},
        {{"quelb", "--volume", "0"}, {3, true, false, 0}, false},
        {{"quelb", "--volume=101"}, file, true},
        {{"quelb", "--scaled"}, file, true},
    };
    for (const Case& c : cases) {
        saved_settings = run_settings = file;
        const CommandLine line = read_command_line(static_cast<int>(c.args.size()), c.args.data());
        override_settings(line);
        EXPECT_TRUE(same_settings(run_settings, c.expected)) << c.args.back();
        EXPECT_TRUE(same_settings(saved_settings, file)) << c.args.back();
        EXPECT_EQ(line.unknown != nullptr, c.unknown) << c.args.back();
    }
    saved_settings = run_settings = DEFAULT_SETTINGS;
}

}  // namespace

namespace {

class VolumeTest : public GameTest {
protected:
    void TearDown() override {
        run_settings = DEFAULT_SETTINGS;
        GameTest::TearDown();
    }
};

TEST_F(VolumeTest, TheVolumeSettingScalesEverySound) {
    struct Case {
        int setting, asked, played;
    };
    const Case cases[] = {{100, 255, 255}, {100, 180, 180}, {50, 255, 127}, {0, 255, 0}, {1, 100, 1}};
    for (const Case& c : cases) {
        run_settings.volume = c.setting;
        fake::sounds.clear();
        play_sample_at(OBJ_SND_WALL, c.asked, 1000, 127);
        ASSERT_EQ(fake::sounds.size(), 1u);
        EXPECT_EQ(fake::sounds[0].volume, c.played) << "setting " << c.setting << ", asked " << c.asked;
    }
}

}  // namespace
