// Placing a call through the device's phone library "phone.dll": the
// library is loaded, its "PhoneMakeCall" is called with the number and
// the library is released again.
#pragma once
#include <string>

namespace platform {

// False when the library or its call is missing or the call refused the
// number; nothing is shown either way.
bool PhoneMakeCall(const std::wstring& number);

}  // namespace platform
