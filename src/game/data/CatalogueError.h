#pragma once

#include <stdexcept>
#include <string>

// A catalogue file breaks a rule the game relies on. The message names the
// file, the entry, the field and the rule, ready to show to whoever edited it.
class CatalogueError : public std::runtime_error {
 public:
  explicit CatalogueError(const std::string& message);
};
