// How a path is kept in the settings file. A plain path (printable ASCII that does not end in
// a space) is written as it is, as earlier versions wrote every path. Any other (a line break,
// a name in another language, any byte a file name can hold) is written quoted, with \\, \"
// and \xHH for each byte that is not plain, so that no line of the file is broken by it and
// every byte comes back unchanged.
#pragma once

#include <cstddef>
#include <string>

// The value written for `path`.
std::string path_as_setting(const char* path);
// The path a value holds, into `path`: a quoted one unescaped, any other as it is (earlier
// versions wrote every path so). False when a quoted value is not one path_as_setting writes,
// or the path does not fit.
bool path_from_setting(const char* text, char* path, size_t size);
