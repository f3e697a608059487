/*
 * Makes the one AppState on the first App() call; its lifetime brackets the backlight slot's
 * registration.
 */
#include "bar/core/AppState.h"


namespace orlo {

AppState::AppState() { common::SetBacklightControllerSlot(&backlightController); }
AppState::~AppState() { common::SetBacklightControllerSlot(nullptr); }

AppState& App() {
  static AppState state;
  return state;
}

}  // namespace orlo
