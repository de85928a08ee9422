// The unit tests' twin of the shell's redraw request: it counts.
#include "tests/support/redisplay_counter.h"

#include "platform/redisplay.h"

int redisplayRequests = 0;

void requestRedisplay() { ++redisplayRequests; }
