/*
 * Reads the scene's name; the static string lets an empty handle return a lasting reference.
 */
#include "engine/core/AsyncOperation.h"

const std::string& AsyncOperation::sceneName() const {
  static const std::string none;
  return state_ ? state_->sceneName : none;
}
