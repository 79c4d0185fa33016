// Builds the steering bot (test support: tests/support/steering_bot.cpp) into this test program.
#include "tests/support/steering_bot.cpp"
