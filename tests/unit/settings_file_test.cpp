// quelb.cfg: what is saved is loaded back, a damaged file gives the defaults with a warning,
// and the command line overrides the file for one run; the volume setting scales every sound.
#include <gtest/gtest.h>

#include "base/save_failure.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/resources.h"
#include "play/sound.h"
#include "settings/settings.h"
#include "shell/command_line.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// The controls' settings as a new file has them, for the cases that set the others.
#define DEFAULT_CONTROL_SETTINGS CONTROL_SETTINGS(QUELB_SETTING_DEFAULT)

// Checks the settings file from both sides, through what save_settings writes and what
// load_settings makes of good, missing and damaged text, and then the command line and the volume
// that act on the result. A load fills saved_settings, which is what gets saved, and run_settings,
// which the running game uses; the command line changes only the second. Both are globals, so the
// fixtures put them back after a test. Files are compared as raw bytes, which this helper makes
// from text.
std::vector<unsigned char> bytes(const std::string& text) { return {text.begin(), text.end()}; }

constexpr Settings ODD_SETTINGS{7, true, true, 7, "", true, 70, 3, DEFAULT_CONTROL_SETTINGS};  // what no file gives

// The player's configuration folder is one of the test's own; the file is quelb/quelb.cfg in it.
class SettingsFile : public ::testing::Test {
protected:
    TempWorkDir dir;
    ScopedEnv config{"XDG_CONFIG_HOME", dir.path().c_str()};
    void TearDown() override { saved_settings = run_settings = DEFAULT_SETTINGS; }
    // load_settings from the file as it is; what it said on stderr.
    std::string load() {
        // Both start from values unlike the defaults, so a load that forgot to set the scale or
        // the volume, say, would show in the comparisons.
        saved_settings = run_settings = ODD_SETTINGS;
        // The capture has to begin before the load and ends where its text is taken. An empty
        // result means that the load gave no warning.
        testing::internal::CaptureStderr();
        load_settings();
        return testing::internal::GetCapturedStderr();
    }
    std::string load_text(const std::string& text) {
        // The relative path works because the temporary folder is the working folder too, so this
        // is the same file that load_settings finds through XDG_CONFIG_HOME.
        std::filesystem::create_directories("quelb");
        dir.write("quelb/quelb.cfg", bytes(text));
        return load();
    }
};

TEST_F(SettingsFile, WhatIsSavedIsLoadedBack) {
    // Besides ordinary values, the cases take the ends of the ranges: automatic and largest scale,
    // volume 0 and MAX_VOLUME, the slowest speed with the most extra lives, and a path with a
    // space in it.
    const Settings cases[] = {
        DEFAULT_SETTINGS,
        {3, true, true, 40, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS},
        {SCALE_AUTO, false, false, 0, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS},
        {MAX_SCALE, true, false, MAX_VOLUME, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS},
        {2, false, false, 60, "/home/player/.local/share/quelb/sets/castle bof.bof", true, 100, 0, DEFAULT_CONTROL_SETTINGS},
        {1, false, false, 100, "", false, SLOWEST_SPEED_PERCENT, MOST_EXTRA_LIVES, DEFAULT_CONTROL_SETTINGS},
        {1, false, false, 100, "", false, 80, 2, DEFAULT_CONTROL_SETTINGS},
    };
    for (const Settings& written : cases) {
        saved_settings = written;
        save_settings();
        EXPECT_EQ(load(), "") << "scale " << written.scale;
        EXPECT_TRUE(same_settings(saved_settings, written)) << "scale " << written.scale;
        // With no command line applied, the run starts with just what the file holds.
        EXPECT_TRUE(same_settings(run_settings, written)) << "scale " << written.scale;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("quelb"))
            names.push_back(entry.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"quelb.cfg"}) << "no temporary file is left";
    }
}

// The tests' comparison tells every setting apart.
TEST(SameSettings, EachSettingCounts) {
    // Each entry differs from the defaults in one field, such as scale 2 for 1 or volume 99 for
    // 100, so a field left out of the comparison makes its entry fail. The keys and the other
    // controls have a test like this in ControlSettings.
    const Settings odd[] = {
        {2, false, false, 100, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS}, {1, true, false, 100, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS},  {1, false, true, 100, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS},
        {1, false, false, 99, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS},  {1, false, false, 100, "/a", false, 100, 0, DEFAULT_CONTROL_SETTINGS}, {1, false, false, 100, "", true, 100, 0, DEFAULT_CONTROL_SETTINGS},
        {1, false, false, 100, "", false, 90, 0, DEFAULT_CONTROL_SETTINGS}, {1, false, false, 100, "", false, 100, 1, DEFAULT_CONTROL_SETTINGS},
    };
    EXPECT_TRUE(same_settings(DEFAULT_SETTINGS, DEFAULT_SETTINGS));
    for (const Settings& settings : odd) EXPECT_FALSE(same_settings(settings, DEFAULT_SETTINGS));
}

// The file's text, byte for byte: what earlier versions wrote and read, and then the controls.
#define CONTROLS_TEXT                                                                                   \
    "\n[controls]\nkey_up = 84\nkey_up_too = 23\nkey_down = 85\nkey_down_too = 19\nkey_launch = 75\n" \
    "key_launch_too = 0\nkey_push = 83\nkey_push_too = 4\nkey_speed = 6\nsensitivity = 100\ninverted = 0\n"
TEST_F(SettingsFile, TheFileIsWrittenInItsOwnFormat) {
    struct Case {
        Settings settings;
        const char* text;
    };
    // With no stage set chosen, the stages line is left out altogether; the second case has one.
    // SCALE_AUTO is written as 0, and the switches as 0 or 1.
    const Case cases[] = {
        {DEFAULT_SETTINGS, "[display]\nscale = 1\nfull_screen = 0\nfitted = 0\n\n[sound]\nvolume = 100\n\n[play]\nclassic_screens = 0\n\n[assists]\ngame_speed = 100\nextra_lives = 0\n" CONTROLS_TEXT},
        {{SCALE_AUTO, true, true, 0, "/home/player/sets/castle bof.bof", true, 100, 0, DEFAULT_CONTROL_SETTINGS},
         "[display]\nscale = 0\nfull_screen = 1\nfitted = 1\n\n[sound]\nvolume = 0\n\n"
         "[play]\nstages = /home/player/sets/castle bof.bof\nclassic_screens = 1\n\n[assists]\ngame_speed = 100\nextra_lives = 0\n" CONTROLS_TEXT},
    };
    for (const Case& c : cases) {
        saved_settings = c.settings;
        save_settings();
        EXPECT_EQ(dir.read("quelb/quelb.cfg"), bytes(c.text));
    }
}

// Any byte string a file name can hold comes back unchanged, and no line of the file is broken
// by it: a plain path is written as it is, any other quoted.
TEST_F(SettingsFile, AnyPathComesBackUnchanged) {
    // Zero is left out because it ends a C string, and the slash because it parts folders and
    // cannot be in a name. The other 254 values follow the six characters of the folder, which
    // makes a path of 260 bytes.
    std::string every_byte = "/sets/";
    for (int byte = 1; byte < 256; byte++)
        if (byte != '/') every_byte += static_cast<char>(byte);
    // A null line means that only the round trip is checked. Control bytes, bytes from 0x7F up and
    // a space at the end call for quotes; a backslash or a quote inside an otherwise plain path
    // does not. Within quotes those two get a backslash in front, and a newline becomes \x0A. The
    // last path takes FILE_PATH_BYTES with its closing zero, and each newline in it grows to four
    // characters in the file.
    const struct {
        std::string path;
        const char* line;  // the path's line in the file
    } cases[] = {
        {"/home/player/sets/castle bof.bof", "stages = /home/player/sets/castle bof.bof"},
        {"/home/player/sets/mine\nx.bof", "stages = \"/home/player/sets/mine\\x0Ax.bof\""},
        {"/home/player/sets/ch\xC3\xA2teau.bof", "stages = \"/home/player/sets/ch\\xC3\\xA2teau.bof\""},
        {"/sets/back\\slash \"quoted\".bof", "stages = /sets/back\\slash \"quoted\".bof"},
        {"/sets/ends in a space ", "stages = \"/sets/ends in a space \""},
        {"/sets/\r\t\x7F\xFF.bof", "stages = \"/sets/\\x0D\\x09\\x7F\\xFF.bof\""},
        {"/\"/\\\n", "stages = \"/\\\"/\\\\\\x0A\""},
        {every_byte, nullptr},
        {"/" + std::string(FILE_PATH_BYTES - 2, '\n'), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 40));
        saved_settings = ODD_SETTINGS;
        // snprintf cuts a path that is too long for the array, which the comparison after the load
        // would show.
        std::snprintf(saved_settings.stage_set, sizeof saved_settings.stage_set, "%s", c.path.c_str());
        save_settings();
        const std::vector<unsigned char> file = dir.read("quelb/quelb.cfg");
        const std::string text(file.begin(), file.end());
        if (c.line) {
            // The newlines on both sides make the whole line match, not just a part of it.
            EXPECT_NE(text.find(std::string("\n") + c.line + "\n"), std::string::npos) << text;
        }
        // Whatever the path holds, the file itself stays printable ASCII with newlines, so even a
        // tab has to be escaped.
        for (unsigned char byte : file) EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F));
        EXPECT_EQ(load(), "");
        EXPECT_EQ(std::string(saved_settings.stage_set), c.path);
        EXPECT_EQ(saved_settings.volume, ODD_SETTINGS.volume) << "the settings after it read too";
    }
}

// Files of earlier versions hold a path as it is: one in another language reads unchanged.
TEST_F(SettingsFile, AnUnquotedPathOfAnEarlierFileReadsAsItIs) {
    EXPECT_EQ(load_text("[play]\nstages = /home/jos\xC3\xA9/sets/ch\xC3\xA2teau.bof\n"), "");
    EXPECT_STREQ(saved_settings.stage_set, "/home/jos\xC3\xA9/sets/ch\xC3\xA2teau.bof");
    // Only a quote at the very start of the value opens the quoted form; here the slash comes
    // first, so the quote belongs to the name.
    EXPECT_EQ(load_text("[play]\nstages = /sets/\"odd\n"), "");
    EXPECT_STREQ(saved_settings.stage_set, "/sets/\"odd");
}

// A quoted path that no save could have written is damage, like any other bad value.
TEST_F(SettingsFile, ABadlyQuotedPathIsDamage) {
    // In order: a lone quote, no closing quote, a quote inside, a closing quote that is escaped,
    // an unknown escape, one hex digit for two, a digit that is not hex, a zero byte, a path that
    // does not start at the root, and raw bytes above ASCII within quotes.
    const char* cases[] = {
        "\"", "\"/a", "\"/a\"b\"", "\"/a\\\"", "\"/a\\q\"", "\"/a\\x4\"", "\"/a\\xG0\"",
        "\"/a\\x00b\"", "\"a\"", "\"\\x2Fa\xC3\xA9\"",
    };
    for (const char* value : cases) {
        EXPECT_NE(load_text(std::string("[play]\nstages = ") + value + "\n").find("damaged"), std::string::npos)
            << value;
        EXPECT_TRUE(same_settings(saved_settings, DEFAULT_SETTINGS)) << value;
    }
    // \x2F is a slash, so the check that a path starts at the root has to look at the decoded
    // text. It also shows that the last case above fails for its raw bytes and not for this
    // escape.
    EXPECT_EQ(load_text("[play]\nstages = \"\\x2Fa\"\n"), "");
    EXPECT_STREQ(saved_settings.stage_set, "/a");
}

// A configuration folder whose path is not plain ASCII: the settings are read back.
TEST_F(SettingsFile, AConfigFolderNamedInAnotherLanguageIsReadBack) {
    const std::string folder = dir.path() + "/jos\xC3\xA9";
    std::filesystem::create_directories(folder);
    // Takes the place of the fixture's folder until the test ends. Only the folder itself exists,
    // so the save has to create quelb inside it.
    ScopedEnv other_config("XDG_CONFIG_HOME", folder.c_str());
    saved_settings = DEFAULT_SETTINGS;
    saved_settings.volume = 50;
    save_settings();
    EXPECT_TRUE(dir.exists("jos\xC3\xA9/quelb/quelb.cfg"));
    EXPECT_EQ(load(), "");
    EXPECT_EQ(saved_settings.volume, 50);
}

TEST_F(SettingsFile, AMissingFileOrMissingSettingsGiveTheDefaults) {
    // No file at all is the normal first start and gives no warning, unlike the empty file tested
    // further down.
    EXPECT_EQ(load(), "");
    EXPECT_TRUE(same_settings(saved_settings, DEFAULT_SETTINGS));

    EXPECT_EQ(load_text("# only the volume\n[sound]\nvolume = 25\n"), "");
    Settings expected = DEFAULT_SETTINGS;
    expected.volume = 25;
    EXPECT_TRUE(same_settings(saved_settings, expected));
}

TEST_F(SettingsFile, ADamagedFileGivesTheDefaultsAndAWarning) {
    std::vector<unsigned char> binary;
    // 37 is odd, so the low byte runs through all 256 values before it repeats. The 4096 bytes
    // hold each value 16 times, zero included, and are the same in each run.
    for (int i = 0; i < 4096; i++) binary.push_back(static_cast<unsigned char>(i * 37 + 11));
    // One bad line spoils the whole file: the good scale = 2 before "this line is no setting" is
    // dropped too. Numbers are tried just outside their range, as text, with a tail as in 2x, and
    // too large for an integer. The text with the zero byte needs its length of 30, or the string
    // would end at that byte.
    const std::string cases[] = {
        "[display]\nscale = 99\n",
        "[display]\nscale = -1\n",
        "[display]\nscale = two\n",
        "[display]\nscale = 2x\n",
        "[display]\nfull_screen = 2\n",
        "[sound]\nvolume = 101\n",
        "[sound]\nvolume = 99999999999999999999\n",
        "[display]\nscale = 2\nthis line is no setting\n",
        "[display\nscale = 2\n",
        "[play]\nstages = castle.bof\n",
        "[assists]\ngame_speed = 50\n",
        "[assists]\ngame_speed = 101\n",
        "[assists]\nextra_lives = 6\n",
        // Good settings but for a zero byte, which the library's reader would take as the end.
        std::string("[display]\nscale = 3\0 and more\n", 30),
        std::string(binary.begin(), binary.end()),
        std::string(100000, '#'),
    };
    for (const std::string& text : cases) {
        const std::string said = load_text(text);
        EXPECT_NE(said.find("damaged"), std::string::npos) << text.substr(0, 40);
        EXPECT_TRUE(same_settings(saved_settings, DEFAULT_SETTINGS)) << text.substr(0, 40);
        EXPECT_TRUE(same_settings(run_settings, DEFAULT_SETTINGS)) << text.substr(0, 40);
    }
}

// Started from the desktop, the player sees no stderr: the title says it too, naming the file.
TEST_F(SettingsFile, ADamagedFileIsSaidOnTheScreenToo) {
    // Notices wait in a store that outlives a test, so any left by earlier tests are taken out
    // first.
    while (take_save_failure_notice()) {
    }
    load_text("[display]\nscale = 99\n");
    const char* notice = take_save_failure_notice();
    // Must stop the test here, because a std::string cannot be made from a null pointer.
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(std::string(notice), "Settings damaged, defaults used, file kept: " + dir.path() + "/quelb/quelb.cfg");
    EXPECT_EQ(take_save_failure_notice(), nullptr) << "said once";
    load_text("[sound]\nvolume = 50\n");
    EXPECT_EQ(take_save_failure_notice(), nullptr) << "a good file says nothing";
}

TEST_F(SettingsFile, AFolderInThePlaceOfTheFileGivesTheDefaults) {
    // The name exists but cannot be read as a file, which counts as damage and not as a missing
    // file.
    std::filesystem::create_directories("quelb/quelb.cfg");
    EXPECT_NE(load().find("damaged"), std::string::npos);
    EXPECT_TRUE(same_settings(saved_settings, DEFAULT_SETTINGS));
}

// A FIFO is passed over at once instead of waiting for a writer; an empty file, which only a
// save cut short could leave, is no settings file.
TEST_F(SettingsFile, AFifoOrAnEmptyFileIsNoSettingsFile) {
    std::filesystem::create_directories("quelb");
    ASSERT_EQ(mkfifo("quelb/quelb.cfg", 0600), 0);
    EXPECT_NE(load().find("damaged"), std::string::npos);
    EXPECT_TRUE(same_settings(saved_settings, DEFAULT_SETTINGS));
    // The FIFO has to go first, or the empty text would be written into it instead of into a new
    // file.
    ASSERT_EQ(unlink("quelb/quelb.cfg"), 0);
    EXPECT_NE(load_text("").find("damaged"), std::string::npos);
    EXPECT_TRUE(same_settings(saved_settings, DEFAULT_SETTINGS));
}

// A settings file that did not read stays as it is: a change of scale is not saved over it.
TEST_F(SettingsFile, AFileThatDidNotReadIsNotReplaced) {
    const std::vector<unsigned char> damaged = bytes("[display]\nscale = 99\n");
    EXPECT_NE(load_text("[display]\nscale = 99\n").find("is not replaced"), std::string::npos);
    // A changed scale gives the save something to write, so unchanged bytes afterwards prove that
    // it held back.
    saved_settings.scale = 2;
    save_settings();
    EXPECT_EQ(dir.read("quelb/quelb.cfg"), damaged);

    // The refusal lasts only until a load succeeds. load_text writes the file directly, as a
    // player mending it by hand would, and after that the change to scale 2 is saved.
    EXPECT_EQ(load_text("[display]\nscale = 3\n"), "");
    EXPECT_EQ(saved_settings.scale, 3);
    saved_settings.scale = 2;
    save_settings();
    EXPECT_EQ(load(), "");
    EXPECT_EQ(saved_settings.scale, 2);
}

TEST_F(SettingsFile, TheCommandLineOverridesTheFileForOneRun) {
    struct Case {
        std::vector<const char*> args;
        Settings expected;
        const char* complaint;  // the line the game prints, "" for none
    };
    const Settings file{3, true, false, 60, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS};
    // A refused value leaves the file's setting in force. When two arguments conflict the first
    // one wins, as -f does over --window, and when two are bad only the first is complained about:
    // --volume -5 is named and --scale 9 is not. --scaled must not pass for --scale.
    const Case cases[] = {
        {{"quelb"}, file, ""},
        {{"quelb", "--window"}, {3, false, false, 60, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS}, ""},
        {{"quelb", "-f", "--window"}, {3, true, false, 60, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS}, ""},  // -f first: full screen
        {{"quelb", "-f", "--scale", "2"}, {2, true, false, 60, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS}, ""},
        {{"quelb", "--scale=auto"}, {SCALE_AUTO, true, false, 60, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS}, ""},
        {{"quelb", "--scale", "9"}, file, "--scale 9: the scale is 1 to 8 (or auto)"},
        {{"quelb", "--scale=0"}, file, "--scale 0: the scale is 1 to 8 (or auto)"},
        {{"quelb", "--scale", "big"}, file, "--scale big: the scale is 1 to 8 (or auto)"},
        {{"quelb", "--scale"}, file, "--scale needs a value: the scale is 1 to 8 (or auto)"},
        {{"quelb", "--volume", "0"}, {3, true, false, 0, "", false, 100, 0, DEFAULT_CONTROL_SETTINGS}, ""},
        {{"quelb", "--volume", "200"}, file, "--volume 200: the volume is 0 to 100"},
        {{"quelb", "--volume=101"}, file, "--volume 101: the volume is 0 to 100"},
        {{"quelb", "--scaled"}, file, "ignoring unknown argument \"--scaled\""},
        {{"quelb", "--volume", "-5", "--scale", "9"}, file, "--volume -5: the volume is 0 to 100"},
    };
    for (const Case& c : cases) {
        saved_settings = run_settings = file;
        // The vector has no null pointer after its last argument, so a --scale at the end must be
        // found to lack its value by the count alone.
        const CommandLine line = read_command_line(static_cast<int>(c.args.size()), c.args.data());
        override_settings(line);
        EXPECT_TRUE(same_settings(run_settings, c.expected)) << c.args.back();
        // What was asked for one run must stay out of saved_settings, or the next save would make
        // it permanent.
        EXPECT_TRUE(same_settings(saved_settings, file)) << c.args.back();
        // unknown is set for a bad or missing value too, not just for an argument that the game
        // does not know.
        EXPECT_EQ(line.unknown != nullptr, c.complaint[0] != 0) << c.args.back();
        char complaint[256];
        command_line_complaint(line, complaint, sizeof complaint);
        EXPECT_STREQ(complaint, c.complaint);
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
    // The volume played is asked times setting over 100, rounded down: 255 at 50 gives 127.5 and
    // so 127, and 100 at 1 gives 1. At 0 the sound is still started, with volume 0.
    const Case cases[] = {{100, 255, 255}, {100, 180, 180}, {50, 255, 127}, {0, 255, 0}, {1, 100, 1}};
    for (const Case& c : cases) {
        run_settings.volume = c.setting;
        fake::sounds.clear();
        play_sound(OBJ_SND_WALL, c.asked, 127, 1000);
        // Must hold before the first entry is read. The list is cleared ahead of each call, so one
        // entry means one sound from that call.
        ASSERT_EQ(fake::sounds.size(), 1u);
        EXPECT_EQ(fake::sounds[0].volume, c.played) << "setting " << c.setting << ", asked " << c.asked;
        fake::sounds.clear();
        // A sound with a place goes through another function, which has to apply the same setting
        // and apply it once.
        play_sample_at(OBJ_SND_WALL, c.asked, 1000, 320);
        ASSERT_EQ(fake::sounds.size(), 1u);
        EXPECT_EQ(fake::sounds[0].volume, c.played) << "placed, setting " << c.setting;
    }
}

}  // namespace
