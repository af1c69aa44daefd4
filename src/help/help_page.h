// The help page that F1 opens from the title: controls, capsules, bricks and the barrier.
#pragma once

// Draws the page, shows it, and waits for any key or a click; then the title goes on.
void show_help_page();
