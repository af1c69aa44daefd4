// The replays page: the last game and each top-ten place of the set played, with the name,
// the score, the stage reached and the date; Enter or a click watches one.
#pragma once

#include "menu/menu_page.h"

PageEnd run_replays_page();
