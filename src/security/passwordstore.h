// The file that keeps the management password: AppDir/data/security.ini, section [Zelvaron],
// key USER. Owner-only, written whole and renamed into place. UI thread only.
#pragma once

#include <string>

#include "security/storedpassword.h"

namespace zv {

class PasswordStore {
  public:
    // PBKDF2 rounds for every newly set password.
    static constexpr int kRounds = 200'000;

    // `appDir` ends with '/'.
    explicit PasswordStore(std::string appDir);

    std::string FilePath() const;

    // No file: None. A file that cannot be read, is not UTF-8 text, lacks [Zelvaron] USER or
    // holds a value of neither form: Damaged, so that damaging the file opens nothing.
    StoredPassword Read() const;

    // Keeps `password` (UTF-8) as a digest with a fresh random salt. False, with the reason in
    // `error`, when the file could not be written (the old one is then untouched).
    bool Write(std::string_view password, std::string* error = nullptr) const;
    // Keeps a value as it is (tests, values brought over).
    bool WriteStored(const StoredPassword& stored, std::string* error = nullptr) const;

    // Rounds used by Write; tests lower them to keep the suite quick.
    void SetRounds(int rounds) { rounds_ = rounds; }

  private:
    std::string appDir_;
    int rounds_ = kRounds;
};

}  // namespace zv
