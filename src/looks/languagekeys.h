// Every key a language file may hold, with its built-in English text: the messages, the hint
// keys and the component names whose captions are translated. The windows keep these English
// texts as their defaults; the table is what a complete language file must define and what
// English.lng holds. Any thread (constant data).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zv {

enum class LanguageKeyKind { Message, Hint, Caption };

struct LanguageKey {
    const char* key;
    LanguageKeyKind kind;
    // In file form: a line break is written "%R" (captions and messages only).
    const char* english;
};

// In the order a language file lists them: messages, hints, then captions window by window.
const std::vector<LanguageKey>& LanguageKeys();

// The placeholders a text holds ("%P", "%n", "%j"), sorted, each once. "%R" is a line break,
// not a placeholder.
QStringList PlaceholdersOf(const QString& text);

}  // namespace zv
