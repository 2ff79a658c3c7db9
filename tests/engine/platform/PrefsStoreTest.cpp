/*
 * Exercises a store of integer and string preferences that lives in one JSON file, with a backup
 * and a temporary file beside it. Tests set values through one instance, save, and read them back
 * through a new one, often after spoiling a file on disk in between. They check that a load falls
 * back to the backup, that spoiled content is moved aside under a dated name, and that a save does
 * not lose the last good state. The fixture gives each test its own folder and collects the log,
 * since much of the behaviour shows only there.
 */
#include "engine/platform/PrefsStore.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, for exact comparison. A file that cannot be opened
// reads as an empty string, so a comparison with "" does not prove that the file exists.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Appends to the whole name instead of replacing the extension: prefs.json becomes prefs.json.bak,
// not prefs.bak.
fs::path WithSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.native() + suffix); }

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counts across all tests of the process, so that with the process id even a repeated test
    // gets a folder of its own.
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zandoro-prefs-") + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
                       "-" + info->name();
    // Names of parameterized tests contain a slash, which would turn one folder into nested ones.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = fs::temp_directory_path() / name;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The sink holds a pointer to this fixture, so TearDown must put the old one back before the
    // fixture is destroyed.
    oldSink_ =
        Log::SetSink([this](LogLevel level, std::string_view text) { logs_.emplace_back(level, std::string(text)); });
  }

  void TearDown() override {
    Log::SetSink(std::move(oldSink_));
    // With an error code the removal does not throw, so a failed cleanup does not fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path File() const { return dir_ / "prefs.json"; }
  fs::path Bak() const { return WithSuffix(File(), ".bak"); }
  fs::path Tmp() const { return WithSuffix(File(), ".tmp"); }

  // A saved file holding Vibrate=2, with a backup holding Vibrate=1.
  void WriteFileAndBackup() {
    // It takes two saves to get a backup: the first finds no earlier file to keep, the second
    // keeps the one with Vibrate=1 and writes Vibrate=2. Tests tell from the value, 2 or 1, which
    // of the two files was read.
    PrefsStore store(File());
    store.SetInt("Vibrate", 1);
    store.SetString("GameSave", "{\"level\":1}");
    ASSERT_TRUE(store.Save());
    store.SetInt("Vibrate", 2);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(fs::exists(Bak()));
  }

  // Files beside the store named "<file name>.damaged-...".
  std::vector<fs::path> DamagedCopiesOf(const fs::path& original) const {
    std::vector<fs::path> found;
    const std::string prefix = original.filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(original.parent_path())) {
      // A match at position 0 means "starts with". Copies of the backup are named
      // prefs.json.bak.damaged-..., so they are not counted as copies of prefs.json.
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

  // Looks for a part of the message at exactly this level; a match at another level does not
  // count.
  bool Logged(LogLevel level, const std::string& part) const {
    for (const auto& [l, text] : logs_) {
      if (l == level && text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // The aside name carries the local time at which it was made:
  // "<name>.damaged-yyyyMMdd-HHmmss", maybe with a "-<n>" counter.
  static void ExpectTimeName(const fs::path& aside, const fs::path& original, DateTime from, DateTime to) {
    const std::string name = aside.filename().string();
    const std::string prefix = original.filename().string() + ".damaged-";
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    const std::string stamp = name.substr(prefix.size());
    ASSERT_GE(stamp.size(), 15u) << name;
    // In 20260311-113000 the date fills positions 0 to 7, the dash is at 8 and the time at 9 to
    // 14. A dash at 15 can only begin a counter, as in 20260311-113000-2; whatever follows it must
    // be digits.
    for (size_t i = 0; i < stamp.size(); ++i) {
      if (i == 8 || i == 15) {
        ASSERT_EQ(stamp[i], '-') << name;
      } else {
        ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(stamp[i]))) << name;
      }
    }
    auto field = [&](size_t at, size_t length) { return std::stoi(stamp.substr(at, length)); };
    DateTime made(field(0, 4), field(4, 2), field(6, 2), field(9, 2), field(11, 2), field(13, 2));
    // The name holds whole seconds, so a copy made within the same second as the start may read as
    // earlier than it. One second of slack allows for that.
    EXPECT_GE(made, from.AddSeconds(-1)) << name;
    EXPECT_LE(made, to) << name;
  }

  fs::path dir_;
  Log::Sink oldSink_;
  std::vector<std::pair<LogLevel, std::string>> logs_;
};

TEST_F(PrefsStoreTest, ValuesSurviveANewInstance) {
  const std::string utf8 = "Zandoro \xE2\x80\x94 \xC3\xB1 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xAE";
  const std::string json = R"({"name":"A \"quoted\" one","path":"C:\\x","lines":"a\nb","n":[1,2]})";
  // The length is given because a plain literal would end at the zero byte and lose the "b".
  const std::string withNul("a\0b", 3);
  const std::string longText(200'000, 'x');
  {
    PrefsStore store(File());
    store.SetInt("Vibrate", 1);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetInt("zero", 0);
    store.SetString("GameSave", json);
    store.SetString("utf8", utf8);
    store.SetString(utf8, "key in UTF-8");
    store.SetString("empty", "");
    store.SetString("nul", withNul);
    store.SetString("long", longText);
    ASSERT_TRUE(store.Save());
  }
  PrefsStore store(File());
  EXPECT_EQ(store.GetInt("Vibrate"), 1);
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  // Asks for the key because a returned 0 could not be told from a default of 0.
  EXPECT_TRUE(store.HasKey("zero"));
  EXPECT_EQ(store.GetString("GameSave"), json);
  EXPECT_EQ(store.GetString("utf8"), utf8);
  EXPECT_EQ(store.GetString(utf8), "key in UTF-8");
  EXPECT_TRUE(store.HasKey("empty"));
  // The default differs from the stored value, which shows that an empty string counts as present.
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString("nul"), withNul);
  EXPECT_EQ(store.GetString("long"), longText);
  EXPECT_EQ(store.FilePath(), File());
}

TEST_F(PrefsStoreTest, FileFormIsSortedAndStable) {
  {
    PrefsStore store(File());
    store.SetString("b", "two");
    store.SetInt("z", 26);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
  }
  const std::string first = ReadText(File());
  // Keys come out sorted within their group, whatever the order of the calls: "z" was set before
  // "a". The exact text matters, because the layout must stay the same from one save to the next.
  EXPECT_EQ(first,
            "{\n  \"ints\": {\n    \"a\": 1,\n    \"z\": 26\n  },\n"
            "  \"strings\": {\n    \"b\": \"two\"\n  }\n}\n");
  {
    PrefsStore store(File());
    // Setting the value already held does not count as a change, so the destructor has nothing to
    // write. A write would have left a backup, which is what the last check looks for.
    store.SetInt("a", 1);  // unchanged
  }
  EXPECT_EQ(ReadText(File()), first);
  EXPECT_FALSE(fs::exists(Bak())) << "nothing changed, so nothing was written";
}

TEST_F(PrefsStoreTest, TypesAreKeptApart) {
  PrefsStore store(File());
  store.SetInt("n", 5);
  store.SetString("s", "text");
  // A key held under the other type acts like a missing one: the caller gets the default, with no
  // conversion.
  EXPECT_EQ(store.GetString("n", "d"), "d");
  EXPECT_EQ(store.GetInt("s", 7), 7);
  EXPECT_EQ(store.GetInt("missing", -3), -3);
  EXPECT_EQ(store.GetString("missing", "none"), "none");

  // Setting the other type replaces the value.
  store.SetString("n", "now a text");
  EXPECT_EQ(store.GetInt("n", -1), -1);
  ASSERT_TRUE(store.Save());
  PrefsStore reloaded(File());
  // A leftover integer under "n" would come back from the file here, so the replacement has to
  // hold on disk as well as in memory.
  EXPECT_EQ(reloaded.GetString("n"), "now a text");
  EXPECT_EQ(reloaded.GetInt("n", -1), -1);
  EXPECT_EQ(reloaded.GetInt("s", 7), 7);
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllAreSaved) {
  {
    PrefsStore store(File());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    ASSERT_TRUE(store.Save());
  }
  {
    PrefsStore store(File());
    EXPECT_TRUE(store.HasKey("a"));
    store.DeleteKey("a");
    // Deleting an unknown key is harmless and does not keep the other deletion from being saved.
    store.DeleteKey("not there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    ASSERT_TRUE(store.Save());
  }
  {
    PrefsStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
  }  // saved by the destructor
  PrefsStore store(File());
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(PrefsStoreTest, BackupIsThePreviousGoodFile) {
  WriteFileAndBackup();
  const std::string previous = ReadText(Bak());
  {
    // The backup has the same form as the main file, so a store can be opened on it directly to
    // read its values.
    PrefsStore backup(Bak());
    EXPECT_EQ(backup.GetInt("Vibrate"), 1);
  }
  {
    PrefsStore store(File());
    EXPECT_EQ(store.GetInt("Vibrate"), 2);
    // If an unchanged save still wrote, the file with Vibrate=2 would become the backup and the
    // state before it would be lost.
    ASSERT_TRUE(store.Save());  // nothing changed: the backup stays as it was
  }
  EXPECT_EQ(ReadText(Bak()), previous);
  EXPECT_FALSE(fs::exists(Tmp()));
}

TEST_F(PrefsStoreTest, UnfinishedWriteIsIgnored) {
  WriteFileAndBackup();
  const std::string good = ReadText(File());
  // The writer died after part of the new file reached the disk.
  WriteText(Tmp(), "{\n  \"ints\": {\n    \"Vibrate\": 0,\n    \"Mus");
  {
    PrefsStore store(File());
    EXPECT_EQ(store.GetInt("Vibrate"), 2);
    EXPECT_EQ(store.GetString("GameSave"), "{\"level\":1}");
    // The leftover is gone once the store has loaded, and its Vibrate value of 0 never reached the
    // caller.
    EXPECT_FALSE(fs::exists(Tmp()));
  }
  EXPECT_EQ(ReadText(File()), good);
  // A half-written temporary file says nothing against the main file, so no damaged copy may
  // appear.
  EXPECT_TRUE(DamagedCopiesOf(File()).empty());
}

TEST_F(PrefsStoreTest, MissingFileIsRestoredFromTheBackup) {
  WriteFileAndBackup();
  fs::remove(File());
  {
    PrefsStore store(File());
    // The backup is one save behind, so the result is 1 and the change to 2 is lost. That is worth
    // a warning but not an error, as nothing was damaged.
    EXPECT_EQ(store.GetInt("Vibrate"), 1);
    EXPECT_TRUE(Logged(LogLevel::Warning, Bak().string()));
  }
  PrefsStore store(File());
  EXPECT_EQ(store.GetInt("Vibrate"), 1) << "the main file was written back";
}

TEST_F(PrefsStoreTest, DamagedFileIsKeptAsideAndTheBackupUsed) {
  // The texts run from no JSON at all to valid JSON of the wrong shape. An empty file counts as
  // damaged too, not as a store without values. In the UTF-8 case, C3 opens a two-byte character
  // and 28 cannot continue it.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "this is not JSON"},
      {"empty", ""},
      {"truncated", "{\"ints\":{\"Vibrate\":2},\"strings\":{\"GameSave\":\"{\\\"lev"},
      {"array", "[1,2,3]"},
      {"ints not an object", "{\"ints\":[1],\"strings\":{}}"},
      {"strange member", "{\"ints\":{},\"Vibrate\":2}"},
      {"bad UTF-8", "{\"strings\":{\"a\":\"\xC3\x28\"}}"},
      {"zero bytes", std::string(64, '\0')},
  };
  for (const auto& [label, damaged] : cases) {
    SCOPED_TRACE(label);
    // Copies from an earlier case would spoil the count of exactly one, so each case starts in an
    // empty folder with an empty log.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    logs_.clear();
    WriteFileAndBackup();
    WriteText(File(), damaged);

    // Taken on both sides of the load, so that the time in the copy's name can be checked against
    // a narrow span.
    DateTime before = DateTime::Now();
    {
      PrefsStore store(File());
      EXPECT_EQ(store.GetInt("Vibrate"), 1);
      EXPECT_EQ(store.GetString("GameSave"), "{\"level\":1}");
    }
    DateTime after = DateTime::Now();

    auto asides = DamagedCopiesOf(File());
    ASSERT_EQ(asides.size(), 1u);
    ExpectTimeName(asides[0], File(), before, after);
    // The copy must match byte for byte, as it is all that remains of the damaged file.
    EXPECT_EQ(ReadText(asides[0]), damaged);
    EXPECT_TRUE(Logged(LogLevel::Error, File().string()));
    EXPECT_TRUE(Logged(LogLevel::Error, asides[0].string()));
    // The backup's values were written back as the main file.
    EXPECT_EQ(PrefsStore(File()).GetInt("Vibrate"), 1);
  }
}

TEST_F(PrefsStoreTest, RepeatedDamageNeverReplacesAnEarlierCopy) {
  WriteFileAndBackup();
  // Each round loads from the backup, which must therefore survive the rounds before. They can
  // easily fall within one second, where the time alone would give equal names and the counter has
  // to tell the copies apart.
  for (const std::string damaged : {"first damage", "second damage", "third damage"}) {
    WriteText(File(), damaged);
    PrefsStore store(File());
    EXPECT_EQ(store.GetInt("Vibrate"), 1);
  }
  std::vector<std::string> kept;
  for (const auto& aside : DamagedCopiesOf(File())) kept.push_back(ReadText(aside));
  // The order in which a folder lists its entries is not defined, so the texts are sorted before
  // the comparison.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage", "third damage"}));
}

TEST_F(PrefsStoreTest, BothDamagedStartsEmptyAndKeepsBoth) {
  WriteFileAndBackup();
  WriteText(File(), "{\"ints\":{\"Vib");
  WriteText(Bak(), "garbage");
  {
    PrefsStore store(File());
    EXPECT_FALSE(store.HasKey("Vibrate"));
    EXPECT_FALSE(store.HasKey("GameSave"));
    // With neither file usable the store still opens, without values, and can be saved to again.
    EXPECT_TRUE(Logged(LogLevel::Error, "starting with none"));
    store.SetInt("Vibrate", 1);
    ASSERT_TRUE(store.Save());
  }
  auto mainAsides = DamagedCopiesOf(File());
  auto bakAsides = DamagedCopiesOf(Bak());
  ASSERT_EQ(mainAsides.size(), 1u);
  ASSERT_EQ(bakAsides.size(), 1u);
  EXPECT_EQ(ReadText(mainAsides[0]), "{\"ints\":{\"Vib");
  EXPECT_EQ(ReadText(bakAsides[0]), "garbage");
  EXPECT_EQ(PrefsStore(File()).GetInt("Vibrate"), 1);
}

TEST_F(PrefsStoreTest, FileDamagedWhileRunningIsNotMadeTheBackup) {
  WriteFileAndBackup();
  const std::string goodBackup = ReadText(Bak());
  PrefsStore store(File());
  WriteText(File(), "{\"ints\":");  // damaged behind the store's back
  store.SetInt("Vibrate", 3);
  // The save has to look at the file now on disk before keeping it as the backup. Trusting what
  // was loaded earlier would replace the good backup with the broken text.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadText(Bak()), goodBackup);
  auto asides = DamagedCopiesOf(File());
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_EQ(ReadText(asides[0]), "{\"ints\":");
  EXPECT_EQ(PrefsStore(File()).GetInt("Vibrate"), 3);
}

TEST_F(PrefsStoreTest, WrongTypedValuesAreSkippedAndTheRestKept) {
  // One bad value does not condemn the file. 4294967296 is 2 to the 32nd and -2147483649 is one
  // below INT_MIN, so both miss the range, while 2147483647 just fits. "ok" stands in both groups,
  // and the integer is kept.
  WriteText(File(), R"({"ints":{"ok":-5,"big":4294967296,"tooSmall":-2147483649,"float":1.5,
                        "text":"7","flag":true,"max":2147483647},
                        "strings":{"name":"Ana","number":5,"null":null,"ok":"clash"}})");
  PrefsStore store(File());
  EXPECT_EQ(store.GetInt("ok"), -5);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  EXPECT_EQ(store.GetString("name"), "Ana");
  for (const char* key : {"big", "tooSmall", "float", "text", "flag", "number", "null"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
    // The key is searched for with its quotes, so that a short name such as "text" is not found
    // inside some other word.
    EXPECT_TRUE(Logged(LogLevel::Warning, std::string("\"") + key + "\"")) << key;
  }
  EXPECT_TRUE(Logged(LogLevel::Warning, "\"ok\""));
  EXPECT_TRUE(DamagedCopiesOf(File()).empty());
}

TEST_F(PrefsStoreTest, InvalidUtf8IsRefusedAndTheOldValueKept) {
  PrefsStore store(File());
  store.SetString("name", "Ana");
  // The refused call leaves the earlier value in place instead of clearing it or storing part of
  // the text. The byte FF in the next key occurs in no UTF-8 text.
  store.SetString("name", "bad \xC3\x28 text");
  store.SetInt("bad \xFF key", 1);
  EXPECT_EQ(store.GetString("name"), "Ana");
  EXPECT_FALSE(store.HasKey("bad \xFF key"));
  EXPECT_TRUE(Logged(LogLevel::Error, "\"name\""));
  // Refused input leaves the store fit to save the values it did accept.
  EXPECT_TRUE(store.Save());
}

TEST_F(PrefsStoreTest, FailedWriteKeepsTheOldFileAndRetriesLater) {
  struct Fault {
    // Plain function pointers suffice, as the faults capture nothing and get their paths as
    // arguments.
    const char* label;
    void (*make)(const fs::path& folder, const fs::path& tmp);
    void (*clear)(const fs::path& folder, const fs::path& tmp);
  };
  const Fault faults[] = {
      {"folder replaced by a file",
       [](const fs::path& folder, const fs::path&) {
         // With a plain file where the folder was, no path below it can be opened or created. That
         // holds for root too, whom permission bits would not stop.
         fs::rename(folder, WithSuffix(folder, ".away"));
         WriteText(folder, "not a folder");
       },
       [](const fs::path& folder, const fs::path&) {
         fs::remove(folder);
         fs::rename(WithSuffix(folder, ".away"), folder);
       }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.label);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    logs_.clear();
    WriteFileAndBackup();
    const std::string file = ReadText(File());
    const std::string bak = ReadText(Bak());

    // Loads before the fault is made, so only the save meets it.
    PrefsStore store(File());
    store.SetInt("Vibrate", 3);
    fault.make(dir_, Tmp());
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Logged(LogLevel::Error, File().string()));
    EXPECT_EQ(store.GetInt("Vibrate"), 3) << "the game plays on with the new value";
    fault.clear(dir_, Tmp());

    EXPECT_EQ(ReadText(File()), file);
    EXPECT_EQ(ReadText(Bak()), bak);
    EXPECT_FALSE(fs::exists(Tmp()));

    // No value is set again before this call: the failed save must have left the change pending.
    // It then succeeds as usual, and the file with Vibrate=2 becomes the backup.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(File()).GetInt("Vibrate"), 3);
    EXPECT_EQ(ReadText(Bak()), file);
  }
  std::error_code ec;
  // This folder lies beside dir_ and not inside it, so TearDown would not remove it.
  fs::remove_all(WithSuffix(dir_, ".away"), ec);
}

// A file that is there but cannot be read says nothing of what it holds: it
// stays where it is, and nothing is written over it for the rest of the run.
TEST_F(PrefsStoreTest, UnreadableFileIsLeftAloneAndNeverWrittenOver) {
  WriteFileAndBackup();
  const std::string good = ReadText(File());
  const std::string bak = ReadText(Bak());

  // "Too many open files" while the store reads, as a busy machine may give.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit low = old;
  // Lowers only the soft limit; with the hard limit untouched, the old value can be set again
  // afterwards. A low number also keeps the list of held descriptors short.
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> held;
  // Opens until the system refuses, so that no descriptor is left when the store tries to read its
  // file.
  for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) held.push_back(fd);
  auto store = std::make_unique<PrefsStore>(File());
  // The descriptors have to be given back before the test reads files itself. The store stays
  // barred from saving even so, because the failed read at its start decides for its whole life.
  for (int fd : held) ::close(fd);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);

  EXPECT_FALSE(store->CanSave());
  EXPECT_TRUE(Logged(LogLevel::Error, "could not be read"));
  store->SetInt("Vibrate", 9);
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(Logged(LogLevel::Error, "Preferences not saved"));
  // Held by pointer so that the destructor, with its own save, runs here, before the files are
  // compared.
  store.reset();  // the last save on the way out is refused too

  EXPECT_EQ(ReadText(File()), good);
  EXPECT_EQ(ReadText(Bak()), bak);
  // Not readable is not the same as damaged, so nothing may be moved aside.
  EXPECT_TRUE(DamagedCopiesOf(File()).empty());
  EXPECT_EQ(PrefsStore(File()).GetInt("Vibrate"), 2) << "the next run reads the progress whole";
}

// What is not a store file at the store's paths: a folder, a FIFO, a device,
// a file too large to be one. Reading never hangs or fills the memory, the
// thing is moved aside whole (or, if empty, removed), and saving goes on.
TEST_F(PrefsStoreTest, WhatIsNotAFileIsSteppedRound) {
  struct Case {
    const char* label;
    std::function<fs::path()> make;  // returns the path it blocked
    // 2 where the main file is intact and only a neighbour is blocked, 1 where the main file
    // itself is replaced and the backup steps in.
    int vibrate;                     // what the store then reads
  };
  const Case cases[] = {
      {"folder at the temporary file",
       [this] {
         fs::create_directory(Tmp());
         WriteText(Tmp() / "inside", "x");
         return Tmp();
       },
       2},
      {"empty folder at the backup",
       [this] {
         fs::remove(Bak());
         fs::create_directory(Bak());
         return Bak();
       },
       2},
      {"folder at the backup's temporary file",
       [this] {
         const fs::path p = WithSuffix(Bak(), ".tmp");
         fs::create_directory(p);
         WriteText(p / "inside", "x");
         return p;
       },
       2},
      {"FIFO as the file",
       [this] {
         fs::remove(File());
         // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
         // plain open would hang the test.
         EXPECT_EQ(::mkfifo(File().c_str(), 0644), 0);
         return File();
       },
       1},
      {"link to an endless device as the file",
       [this] {
         fs::remove(File());
         // Reads from this device never reach an end, so a reader that waits for one would fill
         // the memory.
         fs::create_symlink("/dev/zero", File());
         return File();
       },
       1},
      {"file larger than a store",
       [this] {
         // Growing the file by resizing fills it with zero bytes without writing them out. One
         // byte above the limit is the smallest size to be turned down.
         fs::resize_file(File(), PrefsStore::MaxFileBytes + 1);
         return File();
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    logs_.clear();
    WriteFileAndBackup();
    const fs::path blocked = c.make();
    {
      PrefsStore store(File());
      EXPECT_EQ(store.GetInt("Vibrate"), c.vibrate);
      EXPECT_TRUE(store.CanSave());
      store.SetInt("Vibrate", 7);
      // Two saves are needed: the first puts 7 in the main file, the second turns that file into
      // the backup and writes 8. Only then has each blocked path been written to.
      ASSERT_TRUE(store.Save());
      store.SetInt("Vibrate", 8);
      ASSERT_TRUE(store.Save()) << "and again, now that the backup is written";
    }
    EXPECT_EQ(PrefsStore(File()).GetInt("Vibrate"), 8);
    // The status is taken without following links, so a link left in place would fail here even if
    // it led to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    EXPECT_EQ(PrefsStore(Bak()).GetInt("Vibrate"), 7);
    // A folder with something in it is kept, under the aside name.
    for (const fs::path& aside : DamagedCopiesOf(blocked)) {
      if (fs::is_directory(aside)) {
        EXPECT_EQ(ReadText(aside / "inside"), "x");
      }
    }
  }
  // The link itself has to be moved or removed, not the device it points to.
  EXPECT_TRUE(fs::exists("/dev/zero"));
}

}  // namespace
