/*
 * Names, finds, keeps and prunes replay files on disk. The only state held is the folder path:
 * each call reads the directories anew, so files added or removed by hand are seen at once. Age is
 * judged by file name alone, never by the file's timestamp, so listing, picking the latest and
 * pruning all depend on the names NewFile builds.
 */
#include "app/ReplayLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "app/ReplayFile.h"
#include "engine/core/Log.h"

namespace {

bool IsReplay(const std::filesystem::directory_entry& e) {
  std::error_code error;
  return e.is_regular_file(error) && e.path().extension() == ReplayFile::kExtension;
}

// A folder that does not exist sets the error and adds nothing, so callers need not create it
// first. The walk does not descend, which keeps the kept replays out of a listing of the recent
// ones.
void Collect(const std::filesystem::path& folder, bool kept, std::vector<ReplayLibrary::Entry>& out) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (IsReplay(*it)) out.push_back({it->path(), kept});
  }
}

}  // namespace

ReplayLibrary::ReplayLibrary(std::filesystem::path dataFolder) : folder_(std::move(dataFolder) / "replays") {}

std::filesystem::path ReplayLibrary::NewFile(const std::string& stamp, int number, const std::string& mode) const {
  std::string name;
  for (char c : mode)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  char prefix[64];
  // Two digits keep names of the same second in order: 3 becomes "03", and anything above 99 is
  // written as 99.
  std::snprintf(prefix, sizeof prefix, "%s-%02d-", stamp.c_str(), std::clamp(number, 0, 99));
  std::filesystem::path file = folder_ / (prefix + name + std::string(ReplayFile::kExtension));
  std::error_code error;
  // Two matches written in the same second (a fast headless run) keep apart,
  // the later one sorting after ("_" comes after ".").
  for (int n = 2;
       std::filesystem::exists(file, error) || std::filesystem::exists(keptFolder() / file.filename(), error); ++n) {
    // Both folders are tested, so moving this file into the kept folder later does not meet a
    // namesake there.
    file = folder_ / (prefix + name + "_" + std::to_string(n) + std::string(ReplayFile::kExtension));
  }
  return file;
}

std::vector<ReplayLibrary::Entry> ReplayLibrary::List() const {
  std::vector<Entry> all;
  Collect(folder_, false, all);
  Collect(keptFolder(), true, all);
  // Compares bare names, since whole paths would group the files by folder instead of by time.
  std::sort(all.begin(), all.end(),
            [](const Entry& a, const Entry& b) { return a.file.filename() < b.file.filename(); });
  return all;
}

std::optional<std::filesystem::path> ReplayLibrary::Latest() const {
  std::vector<Entry> all = List();
  if (all.empty()) return std::nullopt;
  return all.back().file;
}

std::optional<std::filesystem::path> ReplayLibrary::Keep(const std::filesystem::path& file, std::string& why) const {
  std::error_code error;
  // Compares the folders on disk, so a relative path to a kept file is recognised too. When the
  // kept folder does not exist yet this is false and the move goes on.
  if (std::filesystem::equivalent(file.parent_path(), keptFolder(), error)) return file;
  if (!std::filesystem::is_regular_file(file, error)) {
    why = "no replay at " + file.string();
    return std::nullopt;
  }
  // A failure here is not tested by itself: the rename then fails as well and its error is
  // reported.
  std::filesystem::create_directories(keptFolder(), error);
  const std::filesystem::path to = keptFolder() / file.filename();
  std::filesystem::rename(file, to, error);
  if (error) {
    why = "cannot move " + file.string() + " to " + keptFolder().string() + ": " + error.message();
    return std::nullopt;
  }
  return to;
}

void ReplayLibrary::Prune() const {
  std::vector<Entry> recent;
  Collect(folder_, false, recent);
  if (recent.size() <= kKeep) return;
  std::sort(recent.begin(), recent.end(),
            [](const Entry& a, const Entry& b) { return a.file.filename() < b.file.filename(); });
  // With 23 files and kKeep at 20, i takes 0, 1 and 2, the three oldest. One that cannot be
  // removed is logged and the rest still go.
  for (size_t i = 0; i + kKeep < recent.size(); ++i) {
    std::error_code error;
    std::filesystem::remove(recent[i].file, error);
    if (error) Log::Warning("cannot remove the old replay " + recent[i].file.string() + ": " + error.message());
  }
}

std::optional<std::filesystem::path> ReplayLibrary::Find(const std::string& name, std::string& why) const {
  if (name == "last") {
    std::optional<std::filesystem::path> latest = Latest();
    if (!latest) why = "there is no replay in " + folder_.string() + " yet";
    return latest;
  }
  std::error_code error;
  // The name is tried as a path first, so a file in the working directory wins over one of the
  // same name in the library.
  for (const std::filesystem::path& p : {std::filesystem::path(name), folder_ / name, keptFolder() / name}) {
    if (std::filesystem::is_regular_file(p, error)) return p;
  }
  why = "no replay file " + name + " (nor in " + folder_.string() + ")";
  return std::nullopt;
}
