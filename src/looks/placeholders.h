// Filling the placeholders of message texts. The texts come from language files anyone may
// write, so they are never used as a format: "%s", "%n%n%n" or "%1" in them stay plain text
// except for the one placeholder asked for. Each scan runs left to right over the original
// text; a value that itself holds a placeholder is not scanned again. Any thread.
#pragma once

#include <QString>

namespace zv {

// Every occurrence of `placeholder` ("%P": the deck number) replaced by `value`.
QString FillEvery(const QString& text, const QString& placeholder, const QString& value);
// The first occurrence only ("%n": the track; "%j": the jingle); the others stay as they are.
QString FillFirst(const QString& text, const QString& placeholder, const QString& value);

}  // namespace zv
