// LangLines: the lines of a language file (or of a skin.ini) and the three lookups over them.
// Lines are kept as read (not trimmed); the first matching line wins; comparisons are exact and
// case-sensitive. Any thread may use its own instance.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zv {

class LangLines {
  public:
    // Files larger than this are refused: no language or skin file comes near it, and reading
    // a huge one would stall the window.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    // Replaces the lines with the file's (UTF-8, else Windows-1252; a BOM is dropped). False,
    // keeping the lines, when the file is missing, unreadable or too large.
    bool LoadFromFile(const QString& path);
    void SetLines(const QStringList& lines) { lines_ = lines; }
    const QStringList& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    bool IsEmpty() const { return lines_.isEmpty(); }

    // A caption: the first line that begins with key "="; the text after it with every "%R"
    // turned into a line break.
    std::optional<QString> Caption(const QString& key) const;
    // A hint: the first line that begins with the key; the text starts after the one character
    // that follows the key, whatever it is. "%R" stays as it is.
    std::optional<QString> Hint(const QString& key) const;
    // A message: like a caption, or `fallback` when no line has the key.
    QString Message(const QString& key, const QString& fallback) const;

  private:
    QStringList lines_;
};

}  // namespace zv
