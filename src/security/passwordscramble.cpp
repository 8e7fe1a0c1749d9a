/*
 * Computes the older scramble of a text and its character count. Both work over the Unicode code
 * points that QString::toUcs4 yields from the UTF-8 input, so a character outside the BMP counts
 * once.
 */
#include "security/passwordscramble.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace zv {

namespace {
std::uint32_t Factor(char32_t c) {
    if (c >= U'A' && c <= U'Z') return 201 + 2 * static_cast<std::uint32_t>(c - U'A');
    if (c >= U'a' && c <= U'z') return 301 + 2 * static_cast<std::uint32_t>(c - U'a');
    return 888;
}
}  // namespace

std::string Decode(std::string_view text) {
    std::uint32_t value = 5;
    // Bytes that are not UTF-8 become replacement characters and still count.
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The product wraps modulo 2^32 because value is unsigned. For "abc" it runs 5 × 301 = 1505,
    // then × 303 = 456015, then × 305 = 139084575.
    for (char32_t c : s.toUcs4()) value *= Factor(c);
    // QString::number gives lower-case hex without leading zeros and at most 8 digits. toUpper
    // turns it into the form IsScramble accepts.
    return QString::number(value, 16).toUpper().toStdString();
}

int CharacterCount(std::string_view text) {
    return static_cast<int>(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4().size());
}

}  // namespace zv
