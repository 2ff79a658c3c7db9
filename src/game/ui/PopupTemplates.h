#pragma once

// Registers the popups' templates under "Popup/<name>", where the screen
// manager's openers spawn them from.
class PopupTemplates {
 public:
  PopupTemplates() = delete;
  static void RegisterAll();
};
