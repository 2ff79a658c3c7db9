/*
 * Forwards to whichever Engine and Platform are current; with neither, Quit does nothing,
 * isPresenting is false and the identifier is empty.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

void Application::Quit() {
  if (Engine::HasCurrent()) Engine::Current().Quit();
}

bool Application::isPresenting() { return Engine::HasCurrent() && Engine::Current().presenting(); }

std::string Application::DeviceIdentifier() {
  const Platform* platform = Platform::Current();
  return platform ? platform->DeviceIdentifier() : std::string();
}
