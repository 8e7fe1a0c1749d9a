/*
 * Decides the password prompt's verdict and checks the two entries of a new password. Both count
 * characters through CharacterCount, so the prompt and the change window apply the same
 * 4-character minimum.
 */
#include "security/passwordcheck.h"

#include "security/passwordscramble.h"

namespace zv {

PasswordVerdict CheckPassword(std::string_view typed, const StoredPassword& stored) {
    // Length is tested before the store is consulted, so text of 3 characters or fewer is TooShort
    // even when it would match. A Damaged store passes on to Matches, which refuses everything.
    if (CharacterCount(typed) < 4) return PasswordVerdict::TooShort;
    if (stored.kind == StoredPassword::Kind::None) {
        return typed == kBuiltInPassword ? PasswordVerdict::Accepted : PasswordVerdict::Wrong;
    }
    return stored.Matches(typed) ? PasswordVerdict::Accepted : PasswordVerdict::Wrong;
}

NewPasswordFault ValidateNewPassword(std::string_view first, std::string_view again) {
    // The bound of 3 or fewer is the same as fewer than 4 above, so every password accepted here
    // also passes the prompt's length test.
    if (CharacterCount(first) <= 3) return NewPasswordFault::TooShort;
    if (first != again) return NewPasswordFault::Mismatch;
    return NewPasswordFault::None;
}

}  // namespace zv
