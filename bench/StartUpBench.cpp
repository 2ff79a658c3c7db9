#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchEngine.h"

// The real program started as a person starts it, on one core: from launch
// to its first frame and a clean exit (--frames 1), the dynamic loading and
// the driver included. Arguments: {window, kept}. Window 0 runs headless, 1
// in SDL's offscreen window on Mesa. Kept 1 starts from the data folder of
// an earlier run, so the maps' navigation meshes are read back (every
// start-up but the first); 0 starts each run from an empty folder.
namespace {

namespace fs = std::filesystem;

// Runs the program pinned to the first core this process may use; its exit code, or -1.
int RunPinned(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    cpu_set_t allowed, one;
    CPU_ZERO(&one);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
      for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
        break;
      }
    }
    // Only the program's own complaints would show; the bench reads the exit code.
    if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
    if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void BM_ColdStart(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  const bool kept = state.range(1) != 0;
  const fs::path program = AppFolders::ProgramFile(nullptr).parent_path() / "zandoro";
  if (!fs::exists(program)) {
    state.SkipWithError(("no program at " + program.string()).c_str());
    return;
  }
  const fs::path folder = fs::temp_directory_path() / ("zandoro-bench-start-" + std::to_string(getpid()));
  fs::remove_all(folder);
  std::vector<std::string> args = {
      program.string(),      "--frames", "1", "--dev", "--data-dir", folder.string(), "--assets-dir",
      BenchAssets().string()};
  std::vector<std::string> env = {"ZANDORO_CACHE_DIR=" + (folder / "cache").string()};
  if (window) {
    env.push_back("SDL_VIDEODRIVER=offscreen");
  } else {
    args.push_back("--headless");
  }
  if (kept && RunPinned(args, env) != 0) {
    state.SkipWithError(window ? "the offscreen window did not start (no EGL here?)" : "the program failed");
    fs::remove_all(folder);
    return;
  }
  for (auto _ : state) {
    if (!kept) fs::remove_all(folder);
    const auto start = std::chrono::steady_clock::now();
    const int code = RunPinned(args, env);
    const auto end = std::chrono::steady_clock::now();
    if (code != 0) {
      state.SkipWithError(("exit code " + std::to_string(code)).c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  fs::remove_all(folder);
  state.SetLabel(std::string(window ? "offscreen window" : "headless") +
                 (kept ? ", meshes kept from the last run" : ", empty data folder"));
}
BENCHMARK(BM_ColdStart)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
