// Where the game's files live: its data in the working folder or in the installed data
// folder, and the files it writes for the player beside that data or in the player's own folder.
#pragma once

#include <cstddef>

constexpr char RESOURCE_FILE_NAME[] = "quelbstuff.dat";
constexpr char LEVEL_FILE_NAME[] = "qlev.bof";
constexpr char SCORE_FILE_NAME[] = "qscores.zob";
// A stage set's two forms, and the top ten kept beside a set ("castle.bof" keeps "castle.zob").
constexpr char SET_FILE_EXTENSION[] = ".bof";   // the level file's form
constexpr char SET_TEXT_EXTENSION[] = ".txt";   // the text form
constexpr char SCORE_FILE_EXTENSION[] = ".zob";
// The player's stage sets: this folder inside the player's data folder.
constexpr char SETS_FOLDER_NAME[] = "sets";

// Longest path the game builds for one of its files, terminating zero included.
constexpr size_t FILE_PATH_BYTES = 4096;

// Reads the data from the working folder when it holds the resource file, else from
// `installed` (see installed_data_folder) when that holds it. False when neither does; the
// working folder then stays chosen.
bool choose_data_folder(const char* installed);

// choose_data_folder with this program's installed data folder.
bool choose_program_data_folder();

// Reads the data from `folder` from now on; empty or nullptr for the working folder (the
// choice before choose_data_folder is called, as in the tests).
void use_data_folder(const char* folder);

// True while the data is read from the working folder.
bool data_in_working_folder();

// The path of the data file `name`: the bare name in the working folder, else the full path
// in the installed data folder. False (and `out` empty) when it does not fit in `size` bytes.
bool data_file_path(const char* name, char* out, size_t size);

// The installed data folder of this program: the folder the build installs the data into,
// found from where the running program lies, so an installed tree works under any prefix.
bool installed_data_folder(char* out, size_t size);

// `relative` (a path such as "../share/quelb") taken from the folder that holds `program`,
// with "." and ".." resolved by name.
bool folder_beside(const char* program, const char* relative, char* out, size_t size);

// The path of a file the game writes for the player: beside the data when that is in the
// working folder (the bare name), else in the player's data folder ($XDG_DATA_HOME/quelb).
// False when no home folder can be found or the path does not fit.
bool player_file_path(const char* name, char* out, size_t size);

// The path of the score file, by the rule of player_file_path.
bool score_file_path(char* out, size_t size);

// The message for a resource file found in neither place, naming both folders searched:
// "quelbstuff.dat missing." and a second line with the working folder and `installed`.
void describe_missing_data(const char* installed, char* out, size_t size);
