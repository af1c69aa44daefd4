// Saves that failed and other refusals the player must hear of: each is named on stderr at
// once, and kept for the screen the player is on to show once.
#pragma once

constexpr int NOTICE_BYTES = 4096 + 160;  // a path and the words around it
constexpr int NOTICES_KEPT = 3;           // the oldest goes when a fourth comes before any is shown

// "quelb: cannot save WHAT in PATH: REASON" on stderr; the screen's notice becomes "Cannot save
// WHAT". `reason` may be nullptr.
void report_failed_save(const char* what, const char* path, const char* reason);
// "quelb: LINE" on stderr, and NOTICE (a shorter line that names the file) as the screen's.
void report_refusal(const char* line, const char* notice);
// The oldest notice not yet shown, or nullptr; taking it clears it.
const char* take_save_failure_notice();
