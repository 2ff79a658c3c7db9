/*
 * Expands the header's lists into name tables at compile time and looks enumerators up in them by
 * value.
 */
#include "game/services/DenfinitionTEST.h"

#include <array>
#include <cstddef>

namespace DenfinitionTEST {

namespace {
#define ZANDORO_NAME(name) #name,
constexpr std::array kEventNames{ZANDORO_FIREBASE_EVENTS(ZANDORO_NAME)};
constexpr std::array kParamNames{ZANDORO_FIREBASE_PARAMS(ZANDORO_NAME)};
#undef ZANDORO_NAME
}  // namespace

std::string_view ToString(FireBaseEvent event) {
  // A negative value wraps to a huge size_t, so one comparison rejects both ends.
  auto i = static_cast<size_t>(event);
  return i < kEventNames.size() ? kEventNames[i] : std::string_view{};
}

std::string_view ToString(FireBaseParams param) {
  auto i = static_cast<size_t>(param);
  return i < kParamNames.size() ? kParamNames[i] : std::string_view{};
}

}  // namespace DenfinitionTEST
