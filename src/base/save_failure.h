// Saves that failed: each is named on stderr at once, and the latest is kept for the screen
// the player is on to show once.
#pragma once

// "quelb: cannot save WHAT in PATH: REASON" on stderr; the screen's notice becomes "Cannot save
// WHAT". `reason` may be nullptr.
void report_failed_save(const char* what, const char* path, const char* reason);
// The notice not yet shown, or nullptr; taking it clears it.
const char* take_save_failure_notice();
