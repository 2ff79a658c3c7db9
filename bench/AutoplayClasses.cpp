// The bench program links only the game library; the autopilot and its run
// are the program's own classes, compiled in here for the autoplay bench.
#include "app/Autopilot.cpp"
#include "app/AutoplayRun.cpp"
#include "app/MatchReport.cpp"
