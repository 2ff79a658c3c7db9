/*
 * Runs the game program as a child process to get a recording, loads that into memory, then plays
 * it back inside this process and times the playback. The recording has to come first, because
 * making it empties the folder that the playback's own folder lies in. Game statics are reset
 * before each playback and once more at the end, since the games played here share one process.
 */
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "GameStatics.h"
#include "app/ReplayFile.h"
#include "app/ReplayLibrary.h"
#include "app/ReplayPlayer.h"
#include "engine/platform/PrefsStore.h"

// The headless check of a replay: a seeded 90-second Raroza VI match,
// recorded once by the program as a player's run is (the autopilot at the
// pointer), then played back from its start with every checkpoint compared.
// Counters: the game seconds checked per real second, the file's bytes and
// its bytes per game second.
namespace {

namespace fs = std::filesystem;

// The program's own recording of the match, made on first use.
const std::optional<Replay>& RecordedMatch() {
  // The static keeps the outcome for the life of the process, a failure included, so a failed
  // recording is not tried again.
  static const std::optional<Replay> replay = []() -> std::optional<Replay> {
    const fs::path program = AppFolders::ProgramFile(nullptr).parent_path() / "zandoro";
    const fs::path folder = fs::temp_directory_path() / "zandoro-bench-replay";
    // Leftovers must go, or Latest() could pick up a recording from an earlier run.
    fs::remove_all(folder);
    const std::vector<std::string> args = {program.string(),
                                           "--headless",
                                           "--autoplay",
                                           "--matches",
                                           "1",
                                           "--mode",
                                           "0",
                                           "--seed",
                                           "5",
                                           "--dev",
                                           "--skip-tutorial",
                                           "--data-dir",
                                           (folder / "data").string(),
                                           "--assets-dir",
                                           BenchAssets().string()};
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
      // These pointers lead into the strings of args, which must stay alive and unchanged until
      // execv; the closing null marks the end of the list.
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
      if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
      // from the parent, and the non-zero code makes the parent return no replay.
      _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::string why;
    const std::optional<fs::path> file = ReplayLibrary(folder / "data").Latest();
    return file ? ReplayFile::Read(*file, why) : std::nullopt;
  }();
  return replay;
}

void BM_ReplayCheck(benchmark::State& state) {
  const std::optional<Replay>& replay = RecordedMatch();
  if (!replay) {
    state.SkipWithError("the program did not record the match");
    return;
  }
  const fs::path folder = fs::temp_directory_path() / "zandoro-bench-replay" / "check";
  double gameSeconds = 0;
  for (auto _ : state) {
    // Each pass starts from fresh statics and an empty folder, so nothing from the pass before can
    // sway the comparison. This clearing counts towards the measured time.
    ResetGameStatics();
    fs::remove_all(folder);
    ReplayPlayer player(*replay, BenchAssets(), folder);
    std::string why;
    if (!player.Start(why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    double seconds = 0;
    // The length is asked for before the step is taken, so the step that returns false and ends
    // the loop is counted as well.
    do {
      seconds += player.NextStepSeconds();
    } while (player.Step());
    // Looked at once playback has ended; a difference fails the benchmark before any counter is
    // set.
    if (player.firstDifference()) {
      state.SkipWithError("the replay differs");
      return;
    }
    gameSeconds += seconds;
  }
  // A rate divides by the measured time: five passes of 100 game seconds in 2 s would show 250.
  state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  const double bytes = static_cast<double>(ReplayFile::Encode(*replay).size());
  double matchSeconds = 0;
  // The end frame is excluded, and frames outside the match add no seconds, though their bytes are
  // still in the file size. A file of 90,000 bytes over 90 match seconds gives 1000; a match of no
  // length gives 0 instead of a division by zero.
  for (int64_t f = replay->matchStartFrame; f < replay->matchEndFrame; ++f) {
    matchSeconds += replay->frames[static_cast<size_t>(f)].deltaSeconds;
  }
  state.counters["file_bytes"] = bytes;
  state.counters["bytes_per_match_second"] = matchSeconds > 0 ? bytes / matchSeconds : 0;
  ResetGameStatics();
}

}  // namespace

BENCHMARK(BM_ReplayCheck)->Unit(benchmark::kMillisecond)->Iterations(5);
