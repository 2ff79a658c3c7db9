#pragma once

// The two flags of a Dudire Dide day that the waves, the zombies and the day
// screen all read. The day screen (FormZombieCity) inherits them, so they are
// also FormZombieCity::haveBoss and FormZombieCity::is15Enemy; they are
// cleared whenever that screen shows.
struct ZombieCityFlags {
  static inline bool haveBoss = false;   // the day's boss has appeared
  static inline bool is15Enemy = false;  // the last-fifteen indicators are handed out

  static void Clear() { haveBoss = is15Enemy = false; }
};
