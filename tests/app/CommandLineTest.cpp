#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "support/PngFile.h"

namespace {

struct Result {
  int status = -1;
  std::string output;
};

// Runs the built program with these arguments (no shell), stdout and stderr
// together. `watch` sees the output so far each time more arrives.
Result RunProgram(const std::vector<std::string>& args,
                  const std::function<void(pid_t, const std::string&)>& watch = {}) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], 1);
    dup2(pipeFd[1], 2);
    close(pipeFd[0]);
    std::vector<char*> argv;
    std::string program = ZANDORO_TEST_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(pipeFd[1]);
  Result r;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFd[0], buffer, sizeof buffer)) > 0) {
    r.output.append(buffer, static_cast<size_t>(n));
    if (watch) watch(pid, r.output);
  }
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A folder of this test process's own: other builds run these tests at the same time.
std::filesystem::path TempFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

TEST(CommandLine, HeadlessRunsTheFramesAndWritesItsLogInTheDataFolder) {
  auto data = TempFolder("zandoro-cli-test");
  std::filesystem::remove_all(data);
  Result r = RunProgram({"--headless", "--frames", "10", "--seed", "3", "--dev", "--data-dir", data.string()});
  EXPECT_EQ(r.status, 0) << r.output;
  std::ifstream log(data / "zandoro.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("headless"), std::string::npos);
  std::filesystem::remove_all(data);
}

TEST(CommandLine, HelpAndBadOptions) {
  Result help = RunProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--headless", "--data-dir", "--seed", "--frames", "--dev", "--editor", "--match",
                             "--autoplay", "--matches", "--mode", "--match-seconds", "--open", "--no-ad-fill",
                             "--skip-tutorial", "--replay", "--keep-replay", "--replays", "Exit codes"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option: --bogus"},
      {{"--frames"}, "--frames needs"},
      {{"--frames", "-3"}, "--frames needs"},
      {{"--seed", "x"}, "--seed needs"},
      {{"--data-dir"}, "--data-dir needs"},
      {{"--headless", "--frames", "1", "--scene", "Nowhere"}, "there is no scene named Nowhere"},
      {{"--screenshot"}, "--screenshot needs"},
      {{"--screenshot", "a.png", "--size", "1080"}, "--size needs"},
      {{"--screenshot", "a.png", "--size", "0x100"}, "--size needs"},
      {{"--screenshot", "a.png", "--headless"}, "cannot go with --headless"},
      {{"--size", "100x100"}, "--size goes with --screenshot or --shots"},
      {{"--shots"}, "--shots needs a folder"},
      {{"--shots", "pictures"}, "--shots goes with --autoplay"},
      {{"--autoplay", "--shots", "pictures", "--headless"}, "--shots draws, so it cannot go with --headless"},
      {{"--autoplay", "--mode", "3"}, "--mode needs 0 (Raroza VI), 1 (Survival) or 2 (Dudire Dide)"},
      {{"--autoplay", "--mode", "-1"}, "--mode needs"},
      {{"--autoplay", "--mode"}, "--mode needs"},
      {{"--autoplay", "--matches", "0"}, "--matches needs"},
      {{"--autoplay", "--matches", "two"}, "--matches needs"},
      {{"--autoplay", "--match-seconds", "0"}, "--match-seconds needs"},
      {{"--autoplay", "--match-seconds", "nan"}, "--match-seconds needs"},
      {{"--mode", "1"}, "--mode goes with --autoplay"},
      {{"--matches", "2"}, "--matches goes with --autoplay"},
      {{"--skip-tutorial"}, "--skip-tutorial goes with --autoplay"},
      {{"--autoplay", "--frames", "10"}, "use --match-seconds"},
      {{"--autoplay", "--screenshot", "a.png"}, "--autoplay cannot go with --screenshot"},
      {{"--open", "popup"}, "--open needs rewarded, interstitial, banner, pause"},
      {{"--open"}, "--open needs"},
      {{"--autoplay", "--open", "pause"}, "--open cannot go with --autoplay"},
      {{"--headless", "--match", "--scene", "Lineup"}, "--match needs a map scene"},
      {{"--headless", "--autoplay", "--mode", "2", "--scene", "FormGamePlay_1"}, "Dudire Dide in FormZombieCity"},
      {{"--headless", "--autoplay", "--scene", "FormTutorial"}, "--autoplay plays Raroza VI and Survival"},
      {{"--replay"}, "--replay needs a replay file or last"},
      {{"--replay", "last", "--seed", "3"}, "--replay, --keep-replay and --replays go only with"},
      {{"--replay", "last", "--autoplay"}, "go only with"},
      {{"--replay", "last", "--replays"}, "go one at a time"},
      {{"--replays", "--headless"}, "--headless goes with --replay"},
      {{"--keep-replay", "last", "--frames", "3"}, "--screenshot and --frames go with --replay"},
      {{"--replay", "last", "--frames", "3"}, "with --replay, --frames goes with --screenshot"},
  };
  for (const Case& c : cases) {
    Result r = RunProgram(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST(CommandLine, EveryMapSceneLoadsAndRuns) {
  auto data = TempFolder("zandoro-cli-scenes");
  std::filesystem::remove_all(data);
  for (const char* scene : {"FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2", "FormZombieCity", "FormTutorial"}) {
    Result r = RunProgram({"--headless", "--frames", "5", "--dev", "--scene", scene, "--data-dir", data.string()});
    EXPECT_EQ(r.status, 0) << scene << "\n" << r.output;
  }
  std::filesystem::remove_all(data);
}

// Lines of the output that are JSON objects (the log goes there too).
std::vector<nlohmann::json> JsonLines(const std::string& output) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.front() == '{') lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

// Whole matches: Survival to the user's death or victory, Raroza VI to the
// clock, each one line, and the same seed gives the same lines. Two Survival
// matches show the next one repeats too; Raroza VI's long clock plays one.
TEST(CommandLine, AutoplayPlaysWholeMatchesAndASeedRepeatsThem) {
  struct Case {
    const char* mode;
    const char* name;
    const char* matches;
  };
  for (const Case& c : {Case{"1", "Survival", "2"}, Case{"0", "Raroza VI", "1"}}) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> args = {"--headless",      "--autoplay", "--matches", c.matches, "--mode", c.mode,
                                           "--match-seconds", "600",        "--seed",    "11",      "--dev"};
    Result first = RunProgram(args);
    ASSERT_EQ(first.status, 0) << first.output;
    std::vector<nlohmann::json> lines = JsonLines(first.output);
    // A first launch: the tutorial's line, then one per match.
    ASSERT_EQ(lines.size(), static_cast<size_t>(std::stoi(c.matches)) + 1) << first.output;
    EXPECT_EQ(lines[0]["mode"], "Tutorial");
    EXPECT_EQ(lines[0]["match"], 0);
    EXPECT_EQ(lines[0]["result"], "completed");
    EXPECT_EQ(lines[0]["kills"], 3);
    for (size_t i = 1; i < lines.size(); ++i) {
      const nlohmann::json& line = lines[i];
      for (const char* key : {"match", "mode", "result", "place", "kills", "deaths", "gold", "x3", "credited", "exp",
                              "rank", "best", "zone", "seconds", "wall_seconds"}) {
        EXPECT_TRUE(line.contains(key)) << key << " in " << line.dump();
      }
      EXPECT_EQ(line["match"], static_cast<int>(i));
      EXPECT_EQ(line["mode"], c.name);
      EXPECT_TRUE(line["result"] == "won" || line["result"] == "lost") << line.dump();
      ASSERT_TRUE(line["place"].is_number_integer()) << line.dump();
      EXPECT_EQ(line["result"] == "won", line["place"] == 1) << line.dump();
      EXPECT_LT(line["seconds"].get<double>(), 600.0) << line.dump();
      EXPECT_GE(line["kills"].get<int>(), 0);
      EXPECT_GE(line["deaths"].get<int>(), 0);
      // The home screen pays what the end screen counted, three times over after the video.
      EXPECT_EQ(line["credited"], line["gold"].get<int>() * (line["x3"].get<bool>() ? 3 : 1)) << line.dump();
    }

    Result second = RunProgram(args);
    ASSERT_EQ(second.status, 0) << second.output;
    std::vector<nlohmann::json> again = JsonLines(second.output);
    ASSERT_EQ(again.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      lines[i].erase("wall_seconds");
      again[i].erase("wall_seconds");
      EXPECT_EQ(again[i], lines[i]);
    }
  }
}

// Back home after every match of a longer run. With seed 4 the next match's
// GUIManager came up where the last one had been freed after the third
// match: the autopilot took it for the old one, never saw the home screen
// come back and gave up after its minute.
TEST(CommandLine, AutoplayComesHomeAfterEveryMatch) {
  Result r = RunProgram({"--headless", "--autoplay", "--matches", "4", "--mode", "0", "--seed", "4", "--dev"});
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<nlohmann::json> lines = JsonLines(r.output);
  ASSERT_EQ(lines.size(), 5u) << r.output;
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i]["match"], static_cast<int>(i));
}

// A seeded autopilot match is recorded in the data folder, checks headless to
// every checkpoint, is listed and kept; a damaged copy is refused with the
// reason; the checks never touch the save.
TEST(CommandLine, EveryMatchIsRecordedAndItsReplayChecks) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "zandoro-test-CommandLine-replays";
  std::filesystem::remove_all(data);
  Result played = RunProgram({"--headless", "--autoplay", "--matches", "1", "--mode", "0", "--seed", "5", "--dev",
                              "--data-dir", data.string()});
  ASSERT_EQ(played.status, 0) << played.output;
  Result list = RunProgram({"--replays", "--data-dir", data.string()});
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.output.find("match 0, Tutorial"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("match 1, Raroza VI, 90.0 s"), std::string::npos) << list.output;

  auto prefs = [&] {
    std::ifstream in(data / "prefs.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string before = prefs();
  Result check = RunProgram({"--headless", "--replay", "last", "--data-dir", data.string()});
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("checkpoints match"), std::string::npos) << check.output;
  EXPECT_EQ(prefs(), before);

  Result keep = RunProgram({"--keep-replay", "last", "--data-dir", data.string()});
  EXPECT_EQ(keep.status, 0) << keep.output;
  std::vector<std::filesystem::path> kept;
  for (const auto& e : std::filesystem::directory_iterator(data / "replays" / "kept")) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(kept[0].filename().string().find("RarozaVI"), std::string::npos);

  // A byte changed in the middle.
  std::string bytes;
  {
    std::ifstream in(kept[0], std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
  const std::filesystem::path damaged = data / "damaged.zrp";
  std::ofstream(damaged, std::ios::binary) << bytes;
  Result refused = RunProgram({"--headless", "--replay", damaged.string(), "--data-dir", data.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("cannot play the replay"), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find("checksum"), std::string::npos) << refused.output;
  std::filesystem::remove_all(data);
}

// A match still under way at the cap is reported unfinished, and the next
// one is played all the same.
TEST(CommandLine, AutoplayCapLeavesAMatchUnfinished) {
  Result r = RunProgram({"--headless", "--autoplay", "--matches", "2", "--mode", "0", "--match-seconds", "5", "--seed",
                         "11", "--dev", "--skip-tutorial"});
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<nlohmann::json> lines = JsonLines(r.output);
  ASSERT_EQ(lines.size(), 2u) << r.output;
  for (const nlohmann::json& line : lines) {
    EXPECT_EQ(line["result"], "unfinished");
    EXPECT_NEAR(line["seconds"].get<double>(), 5.0, 0.05);
  }
}

// The folder the program said it keeps its data in, from its start-up log line.
std::filesystem::path DataFolderOf(const std::string& output) {
  const std::string marker = "data in ";
  const size_t at = output.find(marker);
  if (at == std::string::npos) return {};
  const size_t from = at + marker.size();
  const size_t end = output.find_first_of(" \t\r\n", from);
  return output.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// Without --data-dir the autopilot's save lives in a temporary folder, which
// goes however the run ends: done, failed, or stopped with Ctrl-C.
TEST(CommandLine, AutoplayTemporaryFolderGoesOnEveryWayOut) {
  Result done = RunProgram({"--headless", "--autoplay", "--mode", "1", "--match-seconds", "1", "--dev"});
  EXPECT_EQ(done.status, 0) << done.output;

  // A Dudire Dide day cut short at its cap is reported, not failed.
  Result day = RunProgram({"--headless", "--autoplay", "--mode", "2", "--match-seconds", "1", "--dev"});
  EXPECT_EQ(day.status, 0) << day.output;
  const std::vector<nlohmann::json> dayLines = JsonLines(day.output);
  ASSERT_FALSE(dayLines.empty()) << day.output;
  EXPECT_EQ(dayLines.back()["mode"], "Dudire Dide");
  EXPECT_EQ(dayLines.back()["day"], 1);
  EXPECT_EQ(dayLines.back()["result"], "unfinished");

  // Pictures that cannot be written fail the run once it has played.
  Result failed = RunProgram(
      {"--autoplay", "--mode", "1", "--match-seconds", "1", "--dev", "--shots", "/proc", "--size", "108x192"});
  EXPECT_EQ(failed.status, 1) << failed.output;
  EXPECT_NE(failed.output.find("cannot write /proc/"), std::string::npos) << failed.output;

  bool sent = false;
  Result stopped = RunProgram({"--headless", "--autoplay", "--mode", "1", "--match-seconds", "1000000", "--dev"},
                              [&](pid_t pid, const std::string& output) {
                                if (!sent && !DataFolderOf(output).empty()) {
                                  sent = true;
                                  kill(pid, SIGINT);
                                }
                              });
  ASSERT_TRUE(sent) << stopped.output;
  EXPECT_EQ(stopped.status, 0) << stopped.output;
  // The stop may come before the match starts (no line) or during it.
  std::vector<nlohmann::json> lines = JsonLines(stopped.output);
  EXPECT_LE(lines.size(), 1u) << stopped.output;
  for (const nlohmann::json& line : lines) EXPECT_EQ(line["result"], "unfinished");

  for (const Result* r : {&done, &day, &failed, &stopped}) {
    const std::filesystem::path data = DataFolderOf(r->output);
    ASSERT_FALSE(data.empty()) << r->output;
    EXPECT_NE(data.filename().string().find("zandoro-autoplay-"), std::string::npos) << data;
    EXPECT_FALSE(std::filesystem::exists(data)) << data;
  }
}

// On a person's own save the autopilot plays it as it stands: a tutorial
// still to come is played first, as a first launch plays it, and stays done.
// --skip-tutorial marks it done instead, with no tutorial line.
TEST(CommandLine, AutoplayPlaysAGivenSavesTutorialUnlessSkipped) {
  auto data = TempFolder("zandoro-cli-own-save");
  auto savedTutorial = [&data] {
    nlohmann::json prefs = nlohmann::json::parse(std::ifstream(data / "prefs.json"));
    nlohmann::json save = nlohmann::json::parse(prefs["strings"]["GameSave"].get<std::string>());
    EXPECT_EQ(save["idMode"], 0);
    return save["isTutCompleted"].get<bool>();
  };
  std::vector<std::string> autoplay = {"--headless", "--autoplay", "--mode", "0",          "--match-seconds", "3",
                                       "--seed",     "4",          "--dev",  "--data-dir", data.string()};
  std::filesystem::remove_all(data);
  Result made = RunProgram({"--headless", "--frames", "5", "--dev", "--data-dir", data.string()});
  ASSERT_EQ(made.status, 0) << made.output;
  Result own = RunProgram(autoplay);
  ASSERT_EQ(own.status, 0) << own.output;
  std::vector<nlohmann::json> lines = JsonLines(own.output);
  ASSERT_EQ(lines.size(), 2u) << own.output;
  EXPECT_EQ(lines[0]["mode"], "Tutorial");
  EXPECT_EQ(lines[0]["result"], "completed");
  EXPECT_EQ(lines[1]["result"], "unfinished");
  EXPECT_TRUE(savedTutorial());

  std::filesystem::remove_all(data);
  autoplay.push_back("--skip-tutorial");
  Result skipped = RunProgram(autoplay);
  ASSERT_EQ(skipped.status, 0) << skipped.output;
  lines = JsonLines(skipped.output);
  ASSERT_EQ(lines.size(), 1u) << skipped.output;
  EXPECT_EQ(lines[0]["mode"], "Raroza VI");
  EXPECT_TRUE(savedTutorial());
  std::filesystem::remove_all(data);
}

// The picture is drawn offscreen, so this runs on a machine without a display.
TEST(CommandLine, ScreenshotDrawsTheSceneIntoAPngOfTheAskedSize) {
  auto data = TempFolder("zandoro-cli-shot");
  std::filesystem::remove_all(data);
  struct Case {
    const char* scene;
    int width, height;
  };
  for (const Case& c : {Case{"FormGamePlay_1", 180, 320}, Case{"Lineup", 216, 384}}) {
    const auto file = data / (std::string(c.scene) + ".png");
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    Result r = RunProgram({"--screenshot", file.string(), "--scene", c.scene, "--size", size, "--frames", "2", "--dev",
                           "--data-dir", data.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    PngPicture picture;
    ASSERT_TRUE(ReadPng(file, picture)) << file;
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    // Not one flat colour: ground, buildings, figures and their shadows.
    EXPECT_GT(picture.ShareUnlikeBackground(), 0.1) << c.scene;
  }
  std::filesystem::remove_all(data);
}

// The storyboard pictures each screen as it opens and each match a second
// in, offscreen at the asked size, and plays the very game a headless run
// of the same seed plays.
TEST(CommandLine, ShotsPictureEveryScreenOfTheRun) {
  auto folder = TempFolder("zandoro-cli-shots");
  std::filesystem::remove_all(folder);
  const std::vector<std::string> run = {"--autoplay", "--matches", "2", "--mode", "1", "--seed", "5", "--dev"};
  std::vector<std::string> shots = run;
  for (const char* a : {"--shots", "", "--size", "108x192"}) shots.push_back(a);
  shots[shots.size() - 3] = folder.string();
  Result drawn = RunProgram(shots);
  ASSERT_EQ(drawn.status, 0) << drawn.output;
  std::vector<std::string> headless = run;
  headless.push_back("--headless");
  Result plain = RunProgram(headless);
  ASSERT_EQ(plain.status, 0) << plain.output;
  std::vector<nlohmann::json> a = JsonLines(drawn.output), b = JsonLines(plain.output);
  // The tutorial's line and the two matches'.
  ASSERT_EQ(a.size(), 3u) << drawn.output;
  ASSERT_EQ(b.size(), 3u) << plain.output;
  for (size_t i = 0; i < a.size(); ++i) {
    a[i].erase("wall_seconds");
    b[i].erase("wall_seconds");
    EXPECT_EQ(a[i], b[i]);
  }

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(names[0], "001-FormMainMenu.png");
  EXPECT_EQ(names[1], "002-FormTutorial.png");
  EXPECT_EQ(names[2], "003-Play.png");
  EXPECT_EQ(names[3].substr(0, 16), "004-FormGamePlay");
  // The tutorial's first second and each match's.
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& n) { return n.find("-Play.png") != std::string::npos; }),
            3);
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& n) { return n.find("-Popup_EndGame.png") != std::string::npos; }),
            2);
  PngPicture picture;
  ASSERT_TRUE(ReadPng(folder / names[2], picture));
  EXPECT_EQ(picture.width, 108);
  EXPECT_EQ(picture.height, 192);
  EXPECT_GT(picture.ShareUnlikeBackground(), 0.1);
  std::filesystem::remove_all(folder);
}

// A player who edits a catalogue or a map by hand and breaks it gets told
// what to fix, and the game does not start on it.
TEST(CommandLine, ABrokenDataFileStopsStartUpWithWhatToFix) {
  namespace fs = std::filesystem;
  fs::path root = TempFolder("zandoro-cli-broken");
  fs::remove_all(root);
  fs::create_directories(root);
  fs::copy(fs::path(ZANDORO_SOURCE_DIR) / "assets", root / "assets", fs::copy_options::recursive);
  fs::path weapons = root / "assets" / "catalogues" / "weapons.json";
  std::string text;
  {
    std::ifstream in(weapons);
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  // The first weapon loses its name field: a typo a new user might make.
  size_t at = text.find("\"nameWeapon\"");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 12, "\"nameWeapn\"");
  std::ofstream(weapons) << text;
  auto start = [&] {
    return RunProgram({"--headless", "--frames", "1", "--dev", "--assets-dir", (root / "assets").string(), "--data-dir",
                       (root / "data").string()});
  };
  Result r = start();
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("catalogues/weapons.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("listWeapon[0]"), std::string::npos) << r.output;

  // Mend the catalogue, then put a start node of the zombie city inside a building.
  fs::copy_file(fs::path(ZANDORO_SOURCE_DIR) / "assets" / "catalogues" / "weapons.json", weapons,
                fs::copy_options::overwrite_existing);
  fs::path city = root / "assets" / "maps" / "FormZombieCity.json";
  nlohmann::json map = nlohmann::json::parse(std::ifstream(city));
  map["nodes_StartGame"][0]["pos"] = map["buildings"][0]["center"];
  std::ofstream(city) << map.dump(1);
  r = start();
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("maps/FormZombieCity.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(map["nodes_StartGame"][0]["name"].get<std::string>()), std::string::npos) << r.output;

  // Mend the map; give a weapon a hand model the game does not make.
  fs::copy_file(fs::path(ZANDORO_SOURCE_DIR) / "assets" / "maps" / "FormZombieCity.json", city,
                fs::copy_options::overwrite_existing);
  nlohmann::json list = nlohmann::json::parse(std::ifstream(weapons));
  list["listWeapon"][3]["rightHandObject"] = "Weapon_Trident";
  std::ofstream(weapons) << list.dump(1);
  r = start();
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("catalogues/weapons.json: listWeapon[3] \"boomerang\": rightHandObject: no model named "
                          "\"Weapon_Trident\""),
            std::string::npos)
      << r.output;
  fs::remove_all(root);
}

// Ctrl-C as early as it can come: a signal waiting when the program starts
// is handled like any other, and the run ends cleanly with 0.
TEST(CommandLine, CtrlCAtTheVeryStartEndsTheRunCleanly) {
  auto data = TempFolder("zandoro-cli-early-stop");
  std::filesystem::remove_all(data);
  // Blocked here, the signal stays pending in the child from its first
  // instruction until the program unblocks it.
  sigset_t interrupt, old;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_BLOCK, &interrupt, &old);
  pid_t pid = fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::string program = ZANDORO_TEST_BINARY;
    std::vector<std::string> args = {program, "--headless", "--frames",   "100000000",
                                     "--dev", "--data-dir", data.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  ASSERT_GT(pid, 0);
  kill(pid, SIGINT);
  int status = 0;
  // A program that never hears of it would run its hundred million frames.
  for (int waited = 0; waited < 600 && waitpid(pid, &status, WNOHANG) == 0; ++waited) usleep(100000);
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the interrupted run did not end";
  }
  EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal";
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  std::filesystem::remove_all(data);
}

// A data folder where the cache folder cannot be made (a file in the way,
// as a read-only folder gives): the run plays on without the cache.
TEST(CommandLine, NoCacheFolderIsNoReasonToStop) {
  auto data = TempFolder("zandoro-cli-no-cache");
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  std::ofstream(data / "cache") << "in the way";
  Result r = RunProgram({"--headless", "--frames", "10", "--dev", "--data-dir", data.string()});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("playing on without a cache folder"), std::string::npos) << r.output;
  std::filesystem::remove_all(data);
}

// A remote-configuration server that takes the request and never answers:
// the headless run gives it up after the window's four seconds, and the
// seeded match plays exactly as it does when the configuration answers.
TEST(CommandLine, UnansweredRemoteConfigurationLeavesASeededMatchAsItIs) {
  LoopbackHttpServer server;
  server.HoldEverything(true);
  auto run = [](const std::filesystem::path& data) {
    return RunProgram({"--headless", "--autoplay", "--matches", "1", "--mode", "1", "--seed", "5", "--dev",
                       "--data-dir", data.string()});
  };
  auto answered = TempFolder("zandoro-cli-config-answered");
  auto silent = TempFolder("zandoro-cli-config-silent");
  for (const auto& data : {answered, silent}) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
  }
  std::ofstream(silent / "settings.json") << nlohmann::json{{"remoteConfigAddress", server.Url("/config")}}.dump();
  Result plain = run(answered);
  Result held = run(silent);
  ASSERT_EQ(plain.status, 0) << plain.output;
  ASSERT_EQ(held.status, 0) << held.output;
  EXPECT_GE(server.RequestCount(), 1u);
  EXPECT_NE(held.output.find("no answer in time"), std::string::npos) << held.output;
  std::vector<nlohmann::json> a = JsonLines(plain.output), b = JsonLines(held.output);
  // A new save plays its tutorial first, then the match.
  ASSERT_GE(a.size(), 1u) << plain.output;
  ASSERT_EQ(b.size(), a.size()) << held.output;
  for (size_t i = 0; i < a.size(); ++i) {
    a[i].erase("wall_seconds");
    b[i].erase("wall_seconds");
    EXPECT_EQ(b[i], a[i]);
  }
  for (const auto& data : {answered, silent}) std::filesystem::remove_all(data);
}

}  // namespace
