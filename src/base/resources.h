// The loaded quelbstuff.dat, addressed by position only (base/catalogue.h names every index).
#pragma once

#include "base/catalogue.h"
#include "base/state.h"

// Typed views of a loaded object. start_up refuses a file whose used indices hold other kinds.
inline BITMAP* res_bitmap(int index) { return static_cast<BITMAP*>(resources[index].dat); }
inline SAMPLE* res_sample(int index) { return static_cast<SAMPLE*>(resources[index].dat); }
