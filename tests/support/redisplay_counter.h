// How many redraws the code under test has asked for since the counter was last reset.
#pragma once

extern int redisplayRequests;
