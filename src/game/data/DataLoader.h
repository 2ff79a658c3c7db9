#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameSave.h"
#include "game/data/SessionReporter.h"

class DateTime;
struct GameTuning;

// Owner of the live save record. Static only: loaded once at start-up by the
// match controller, then read and changed in place by every part of the game
// through DataLoader::gameSave->field, and written with SaveGame().
class DataLoader {
 public:
  DataLoader() = delete;

  static constexpr const char* SaveKey = "GameSave";

  static inline bool isLoaded = false;
  // The live record; empty until LoadData (or a save) makes one.
  static inline std::optional<GameSave> gameSave;
  // A copy of the record as last written by SaveGame.
  static inline std::optional<GameSave> gameSave_BackUp;
  static inline int64_t ability_ZombieCity_FirstGame = 6;  // not read
  static inline int64_t dayOpen_DayZ = 2;                  // days played before "Day Z" is offered
  static inline int idWeaponBest = 0;                      // highest unlocked weapon index
  // Told about the session at load; null posts nothing.
  static inline SessionReporter* reporter = nullptr;

  // Reads (or starts) the record, counts the session and the day, reports the
  // session, reconciles the lists with the catalogues and writes the record.
  // Takes the tuning by reference because the saved custom colours are copied
  // into its weapon catalogue. Does nothing once loaded.
  static void LoadData(GameTuning& tuning);
  // Writes the live record under "GameSave" and flushes the store.
  static void SaveGame();

  // The reconciliation steps, in the order LoadData runs them. Each works on
  // the live record and does nothing without one.
  static void LoadMode();
  static void LoadListWeapon(const GameTuning& tuning);
  // Skin 0 of every catalogue weapon takes the saved custom colours.
  static void CopyColorWeapon(GameTuning& tuning);
  static void LoadListCharSkin(const GameTuning& tuning);
  static void LoadListOffer(const GameTuning& tuning);
  // Brings every stored index the game looks things up by back inside the
  // catalogues (a hand-edited or older save may point past them), logging
  // each change. Returns how many it changed.
  static int KeepIndicesInCatalogue(const GameTuning& tuning);
  // Mends values no game would have written (negative gold, experience or
  // counters; more mode, weapon or skin records than there are) and warns
  // of a record without gold; `missing` lists the fields the stored text
  // had no key for. Runs on the record as read, before the reconciliation
  // cuts its lists. Returns how many it found.
  static int RepairDoubtfulValues(const GameTuning& tuning, const std::vector<std::string>& missing);

  // Calendar day count used for "a later day": year * 372 + month * 31 + day,
  // which orders dates as the calendar does (gaps between months are fine).
  static int DayNumber(const DateTime& date);

  // Forgets the live record, the backup and the loaded flag.
  static void Reset();

 private:
  // The stored record, if there is a readable one. `keptAside` tells whether
  // its text was copied to a key of its own; `missing` receives the fields
  // it had no key for.
  static std::optional<GameSave> ReadStored(bool& keptAside, std::vector<std::string>& missing);
};
