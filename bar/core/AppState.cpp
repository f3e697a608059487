#include "bar/core/AppState.h"


namespace orlo {

AppState::AppState() = default;
AppState::~AppState() = default;

AppState& App() {
  static AppState state;
  return state;
}

}  // namespace orlo
