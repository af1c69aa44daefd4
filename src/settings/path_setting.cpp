// A path in the settings file: plain ones as they are, any other quoted with escapes.
#include "settings/path_setting.h"

#include <cstdio>
#include <cstring>

namespace {

// Both directions lean on this test: quoted_path escapes a byte that fails it, and unquoted_path
// refuses one that stands unescaped.
bool plain_byte(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

bool plain_path(const char* path) {
    const size_t length = std::strlen(path);
    for (size_t i = 0; i < length; i++)
        if (!plain_byte(static_cast<unsigned char>(path[i]))) return false;
    // Zero length is tested first because the last-character test would otherwise index before the
    // start. A leading quote forces quoting, since path_from_setting tells the two forms apart by
    // that character alone.
    return length == 0 || (path[0] != '"' && path[length - 1] != ' ');
}

std::string quoted_path(const char* path) {
    std::string quoted = "\"";
    for (const char* c = path; *c; c++) {
        // Unsigned, so byte 0xE9 prints as E9; a negative char would widen to FFFFFFE9.
        const unsigned char byte = static_cast<unsigned char>(*c);
        char escape[8];
        if (byte == '\\' || byte == '"')
            std::snprintf(escape, sizeof escape, "\\%c", byte);
        else if (plain_byte(byte))
            std::snprintf(escape, sizeof escape, "%c", byte);
        else
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        quoted += escape;
    }
    return quoted + "\"";
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The path a quoted value holds; false when it is not one quoted_path could have written.
bool unquoted_path(const char* text, char* path, size_t size) {
    const size_t length = std::strlen(text);
    // The length test stops a lone quote from serving as both opening and closing one.
    if (length < 2 || text[length - 1] != '"') return false;
    size_t out = 0;
    for (size_t i = 1; i < length - 1; i++) {
        char byte = text[i];
        if (byte == '"' || !plain_byte(static_cast<unsigned char>(byte))) return false;
        if (byte == '\\') {
            // Index length - 1 is the closing quote, so a backslash right before it has nothing to
            // escape.
            if (i + 1 >= length - 1) return false;
            const char kind = text[++i];
            if (kind == '\\' || kind == '"') {
                byte = kind;
            } else if (kind == 'x' && i + 2 < length - 1 && hex_digit(text[i + 1]) >= 0 &&
                       hex_digit(text[i + 2]) >= 0) {
                byte = static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
                // Skips the two digits; the loop's own step then leaves the second one.
                i += 2;
            } else {
                return false;
            }
        }
        // A decoded zero would end the path early, and one place stays free for the terminator.
        if (byte == 0 || out + 1 >= size) return false;
        path[out++] = byte;
    }
    path[out] = 0;
    return true;
}

}  // namespace

std::string path_as_setting(const char* path) { return plain_path(path) ? path : quoted_path(path); }

bool path_from_setting(const char* text, char* path, size_t size) {
    if (text[0] == '"') return unquoted_path(text, path, size);
    // snprintf returns the full length without the terminator, so a result equal to size already
    // means a cut path.
    return std::snprintf(path, size, "%s", text) < static_cast<int>(size);
}
