/*
 * Reads a text file into a list of lines and answers key lookups by a linear scan over them. Each
 * lookup returns the first line that matches, and Message is Caption with a fallback.
 */
#include "looks/langlines.h"

#include <QFileInfo>

#include "core/textfile.h"

namespace zv {

bool LangLines::LoadFromFile(const QString& path) {
    const QFileInfo info(path);
    // A folder fails isFile. The size limit is checked before any byte is read.
    if (!info.isFile() || info.size() > kMaxFileBytes) return false;
    const auto lines = ReadTextLines(path.toStdString());
    if (!lines) return false;
    QStringList loaded;
    loaded.reserve(static_cast<qsizetype>(lines->size()));
    for (const std::string& line : *lines) loaded << QString::fromStdString(line);
    // The old lines are replaced only after the whole file has been read and converted, so a
    // failed read leaves them untouched.
    lines_ = std::move(loaded);
    return true;
}

std::optional<QString> LangLines::Caption(const QString& key) const {
    const qsizetype n = key.size();
    for (const QString& line : lines_) {
        // size() > n keeps at(n) in range. The key "Ok" matches "Ok=Yes" and gives "Yes", but not
        // "Okay=Yes" or a bare "Ok".
        if (line.size() > n && line.startsWith(key) && line.at(n) == u'=') {
            QString text = line.mid(n + 1);
            text.replace(QStringLiteral("%R"), QStringLiteral("\n"));
            return text;
        }
    }
    return std::nullopt;
}

std::optional<QString> LangLines::Hint(const QString& key) const {
    const qsizetype n = key.size();
    for (const QString& line : lines_) {
        // The key alone on a line has no character after it: nothing to skip, an empty hint.
        if (line.startsWith(key)) return line.size() > n ? line.mid(n + 1) : QString();
    }
    return std::nullopt;
}

QString LangLines::Message(const QString& key, const QString& fallback) const {
    return Caption(key).value_or(fallback);
}

}  // namespace zv
