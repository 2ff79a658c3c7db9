/*
 * Passes a quit request to the current engine; without one, nothing happens.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

void Application::Quit() {
  if (Engine::HasCurrent()) Engine::Current().Quit();
}
