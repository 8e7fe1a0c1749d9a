// What the password prompt and the change window decide, without their widgets. Reentrant.
#pragma once

#include <string_view>

#include "security/storedpassword.h"

namespace zv {

// The password that opens the management functions while none has been set.
inline constexpr std::string_view kBuiltInPassword = "qorvex";

enum class PasswordVerdict {
    TooShort,  // fewer than 4 characters: the prompt just closes
    Accepted,
    Wrong,  // "Password wrong"
};

// `typed` is UTF-8. The built-in password counts only while no password is kept (a damaged
// store is not "none": it opens nothing).
PasswordVerdict CheckPassword(std::string_view typed, const StoredPassword& stored);

enum class NewPasswordFault {
    None,
    TooShort,  // 3 characters or fewer
    Mismatch,  // the two entries differ
};

NewPasswordFault ValidateNewPassword(std::string_view first, std::string_view again);

}  // namespace zv
