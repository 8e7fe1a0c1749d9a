/*
 * Converts the kept password between its parsed fields and the one-line text in the file, and
 * checks typed text against it. Parse tries the scramble form first and then the four-field digest
 * form; every other value becomes Damaged. Text writes the same two forms back, so Parse(p.Text())
 * restores a valid digest or scramble. Matches recomputes the scramble or the PBKDF2 key from the
 * typed text and compares it with what is kept.
 */
#include "security/storedpassword.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QString>
#include <QStringList>

#include "security/passwordscramble.h"

namespace zv {

namespace {
constexpr char kDigestPrefix[] = "pbkdf2-sha256";
constexpr int kHashBytes = 32;
// A stored digest is only computed with a sane number of rounds: a doctored file must not
// keep the window busy for minutes.
constexpr int kMaxRounds = 10'000'000;

bool IsScramble(std::string_view value) {
    // At most 8 digits, because Decode's 32-bit result never prints longer. Lower-case hex is
    // refused.
    if (value.empty() || value.size() > 8) return false;
    for (char c : value) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

QByteArray Derive(std::string_view password, const QByteArray& salt, int rounds) {
    // The password's bytes are used as given, so the same text in another encoding derives a
    // different key.
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, QByteArray(password.data(), static_cast<qsizetype>(password.size())),
        salt, rounds, kHashBytes);
}

// Compares in time that does not depend on where the first difference is.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
    // Only a difference in length may end the comparison early.
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

StoredPassword Damaged() {
    StoredPassword p;
    p.kind = StoredPassword::Kind::Damaged;
    return p;
}
}  // namespace

StoredPassword StoredPassword::Parse(std::string_view value) {
    // A digest value contains letters outside A–F, so the scramble test never takes it.
    if (IsScramble(value)) {
        StoredPassword p;
        p.kind = Kind::Scramble;
        p.scramble = std::string(value);
        return p;
    }
    const QStringList parts =
        QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())).split(QLatin1Char('$'));
    // The value must have exactly four '$'-separated fields, such as
    // "pbkdf2-sha256$200000$<salt>$<hash>". An empty value splits into one field and is Damaged.
    if (parts.size() != 4 || parts[0] != QLatin1String(kDigestPrefix)) return Damaged();
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    // toInt fails on non-digits and on values beyond int. Rounds outside 1..kMaxRounds are refused
    // before any derivation runs.
    if (!ok || rounds < 1 || rounds > kMaxRounds) return Damaged();
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash =
        QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Invalid base64 aborts the decoding. An empty salt, or a hash of any length other than 32
    // bytes, is refused.
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes) return Damaged();
    StoredPassword p;
    p.kind = Kind::Digest;
    p.rounds = rounds;
    p.salt = salt.decoded;
    p.hash = hash.decoded;
    return p;
}

StoredPassword StoredPassword::MakeDigest(std::string_view password, const QByteArray& salt, int rounds) {
    StoredPassword p;
    p.kind = Kind::Digest;
    p.rounds = rounds;
    p.salt = salt;
    // Runs the full PBKDF2 with the given rounds, so its cost grows linearly with them.
    p.hash = Derive(password, salt, rounds);
    return p;
}

std::string StoredPassword::Text() const {
    switch (kind) {
        case Kind::Scramble:
            return scramble;
        case Kind::Digest:
            return std::string(kDigestPrefix) + '$' + std::to_string(rounds) + '$' +
                   salt.toBase64().toStdString() + '$' + hash.toBase64().toStdString();
        case Kind::None:
        case Kind::Damaged:
            break;
    }
    return {};
}

bool StoredPassword::Matches(std::string_view password) const {
    switch (kind) {
        case Kind::Scramble:
            // Compares as text. Decode's output is upper-case hex, like the digits that are kept.
            return Decode(password) == scramble;
        case Kind::Digest:
            return SameBytes(Derive(password, salt, rounds), hash);
        case Kind::None:
        case Kind::Damaged:
            break;
    }
    return false;
}

}  // namespace zv
