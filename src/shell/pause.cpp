// PLACEHOLDER: replaced by the real implementation.
#include "shell/pause.h"

void check_pause() {}
bool quit_prompt() { return false; }
