// The language files we ship: each defines every key, with the same placeholders as English.
#include <gtest/gtest.h>

#include <QDir>

#include "looks/langlines.h"
#include "looks/languagekeys.h"

namespace {

const QString kShipped = QStringLiteral(ZV_SHIPPED_DIR);

QStringList ShippedLanguages() {
    return QDir(kShipped).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
}

TEST(ShippedFiles, EnglishAndAtLeastTwoMoreLanguages) {
    const QStringList files = ShippedLanguages();
    EXPECT_TRUE(files.contains(QStringLiteral("English.lng")));
    EXPECT_GE(files.size(), 3);
}

TEST(ShippedFiles, EveryLanguageFileHasEveryKeyWithTheSamePlaceholders) {
    for (const QString& file : ShippedLanguages()) {
        zv::LangLines lines;
        ASSERT_TRUE(lines.LoadFromFile(kShipped + QLatin1Char('/') + file)) << file.toStdString();
        for (const zv::LanguageKey& k : zv::LanguageKeys()) {
            const QString key = QString::fromLatin1(k.key);
            // Every kind is written key "=" text, so each is found by the caption lookup.
            const std::optional<QString> text = lines.Caption(key);
            ASSERT_TRUE(text.has_value()) << file.toStdString() << " lacks " << k.key;
            QString english = QString::fromUtf8(k.english);
            if (k.kind != zv::LanguageKeyKind::Hint)
                english.replace(QStringLiteral("%R"), QStringLiteral("\n"));
            EXPECT_EQ(zv::PlaceholdersOf(*text), zv::PlaceholdersOf(english))
                << file.toStdString() << " " << k.key;
            // The management entry's caption tells its state: it is never empty.
            if (key == QLatin1String("ControlOpen") || key == QLatin1String("ControlClose")) {
                EXPECT_FALSE(text->isEmpty()) << file.toStdString();
            }
            if (file == QLatin1String("English.lng")) {
                EXPECT_EQ(*text, english) << k.key;
            }
        }
        // A hint found under its key is the same text (no other line starts with that key).
        for (const zv::LanguageKey& k : zv::LanguageKeys()) {
            if (k.kind != zv::LanguageKeyKind::Hint) continue;
            EXPECT_EQ(lines.Hint(QString::fromLatin1(k.key)), lines.Caption(QString::fromLatin1(k.key)))
                << file.toStdString() << " " << k.key;
        }
    }
}

TEST(ShippedFiles, KeysAreUnique) {
    QStringList seen;
    for (const zv::LanguageKey& k : zv::LanguageKeys()) {
        EXPECT_FALSE(seen.contains(QString::fromLatin1(k.key))) << k.key;
        seen << QString::fromLatin1(k.key);
    }
}

}  // namespace
