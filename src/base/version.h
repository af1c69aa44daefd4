// The game's version, one home: the build passes the project's version in.
#pragma once

#ifndef QUELB_VERSION
#define QUELB_VERSION "unknown"
#endif
// The version the title shows: the design's, without the number of a release that keeps it.
#ifndef QUELB_TITLE_VERSION
#define QUELB_TITLE_VERSION "unknown"
#endif
