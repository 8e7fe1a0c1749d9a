/*
 * Builds a new string from the text between matches and the value in their place, so an inserted
 * value is never searched.
 */
#include "looks/placeholders.h"

namespace zv {

QString FillEvery(const QString& text, const QString& placeholder, const QString& value) {
    // An empty placeholder would match at every position without advancing, so the text comes back
    // unchanged.
    if (placeholder.isEmpty()) return text;
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(placeholder); at >= 0; at = text.indexOf(placeholder, from)) {
        out += QStringView(text).mid(from, at - from);
        out += value;
        from = at + placeholder.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString FillFirst(const QString& text, const QString& placeholder, const QString& value) {
    if (placeholder.isEmpty()) return text;
    const qsizetype at = text.indexOf(placeholder);
    if (at < 0) return text;
    return text.left(at) + value + text.mid(at + placeholder.size());
}

}  // namespace zv
