/*
 * Turns screen openings and match starts into numbered PNG files. The screen callback and Render
 * both append shots with a due time to one queue, and Render empties it from the front, handing
 * each due shot to Take for reading and writing. The callback holds this object's address, so the
 * destructor must clear it.
 */
#include "app/Storyboard.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/match/GameManager.h"
#include "game/ui/GUIManager.h"

Storyboard::Storyboard(Renderer& renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {
  GUIManager::onScreenOpened = [this](std::string_view name) {
    pending_.push_back({std::string(name), Time::realtimeSinceStartup() + kSettleSeconds});
  };
}

Storyboard::~Storyboard() { GUIManager::onScreenOpened = nullptr; }

std::string Storyboard::FileName(int index, const std::string& name) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d-", index);
  return number + name + ".png";
}

void Storyboard::Render() {
  GameManager* gm = GameManager::instance;
  const bool playing = gm && gm->isGameRunning && !gm->isGameEnded;
  if (playing && !wasPlaying_) pending_.push_back({"Play", Time::realtimeSinceStartup() + kPlaySeconds});
  wasPlaying_ = playing;

  // A scene on its way out is pictured now or never.
  const bool leaving = SceneManager::IsLoading();
  // Only the front is tested, which keeps event order: "Play" due at 11.0 holds back a popup due
  // at 10.7.
  while (!pending_.empty() && (leaving || pending_.front().due <= Time::realtimeSinceStartup())) {
    const Shot shot = pending_.front();
    pending_.erase(pending_.begin());
    Take(shot);
  }
}

void Storyboard::Take(const Shot& shot) {
  const std::filesystem::path file = folder_ / FileName(written_ + 1, shot.name);
  const Texture picture = renderer_.ReadScreen();
  if (Renderer::WritePng(file, picture)) {
    // Counted after success, so a failed shot's number is used again.
    ++written_;
    return;
  }
  if (!failed_) std::fprintf(stderr, "zandoro: --shots: cannot write %s\n", file.c_str());
  failed_ = true;
}
