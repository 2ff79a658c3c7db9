#pragma once

// Whoever records the run's replays, as the end screen's "keep replay"
// control sees it: an engine module, found with FindModule<ReplayKeeper>(),
// absent when nothing records (a replay being played, a test).
class ReplayKeeper {
 public:
  virtual ~ReplayKeeper() = default;
  // Marks the replay of the match just ended as kept, so the pruning of old
  // replays passes it by. False when there is none or it cannot be moved.
  virtual bool KeepLatestReplay() = 0;
};
