// The game's version, one home: the build passes the project's version in.
#pragma once

#ifndef QUELB_VERSION
#define QUELB_VERSION "unknown"
#endif
