/*
 * Gives the whole bar one shared state object, constructed on the first call of App().
 */
#include "AppState.h"

#include "BatteryIndicator.h"
#include "MemoryIndicator.h"
#include "TaskPanel.h"

namespace orlo {

AppState::AppState() = default;
AppState::~AppState() = default;

AppState& App() {
  static AppState state;
  return state;
}

}  // namespace orlo
