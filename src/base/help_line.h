// A line of help in two columns: what the player types or does, and what that does. The
// command line's options and the help page's controls are both lists of these.
#pragma once

struct HelpLine {
    const char* what;     // the option or the control, as the player gives it
    const char* meaning;  // what it does
};
