/*
 * Spends one shared time budget waiting on pending web requests after frames, then gives up
 * whatever is still pending.
 */
#include "app/RequestWait.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/platform/HttpClient.h"

void RequestWait::AfterFrame(Engine& engine) {
  HttpClient* http = engine.FindModule<HttpClient>();
  if (!http || http->pending() == 0) return;
  if (left_ > 0) {
    const auto from = std::chrono::steady_clock::now();
    http->WaitAll(left_);
    // Clamped at zero, since a wait can overrun the time left.
    left_ = std::max(0.0, left_ - std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count());
  }
  if (left_ <= 0 && http->pending() > 0) http->GiveUpAll("no answer in time: a headless run waits no longer");
}
