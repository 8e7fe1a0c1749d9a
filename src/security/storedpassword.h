// The management password as it is kept: nothing yet, an old scramble, or a salted digest.
// Plain value; reentrant.
#pragma once

#include <QByteArray>
#include <string>
#include <string_view>

namespace zv {

struct StoredPassword {
    enum class Kind {
        None,      // no password was ever set: the built-in one opens
        Scramble,  // 1 to 8 upper-case hex digits brought over from an older installation
        Digest,    // salted PBKDF2-SHA256
        Damaged,   // unreadable or neither form: no text matches
    };
    Kind kind = Kind::None;
    std::string scramble;  // Scramble: the digits
    int rounds = 0;        // Digest: PBKDF2 iterations
    QByteArray salt;       // Digest
    QByteArray hash;       // Digest: 32 bytes

    // Reads a stored value; anything but the two forms is Damaged (an empty value too).
    static StoredPassword Parse(std::string_view value);
    // The digest form for `password` (UTF-8) with the given salt and rounds.
    static StoredPassword MakeDigest(std::string_view password, const QByteArray& salt, int rounds);
    // "pbkdf2-sha256$<rounds>$<salt base64>$<hash base64>" for a digest, the digits for a scramble.
    std::string Text() const;

    // True when `password` (UTF-8) is the one kept here. None and Damaged match nothing.
    bool Matches(std::string_view password) const;
};

}  // namespace zv
