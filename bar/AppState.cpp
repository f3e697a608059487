#include "AppState.h"

namespace orlo {

AppState& App() {
  static AppState state;
  return state;
}

}  // namespace orlo
