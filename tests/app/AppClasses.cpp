// The program's own classes (not main) built into the test program, so the
// autopilot can be tested on a booted arena.
#include "app/Autopilot.cpp"
#include "app/AutoplayRun.cpp"
#include "app/MatchReport.cpp"
