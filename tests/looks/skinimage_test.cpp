/*
 * Tests LoadSkinImage, which returns a decoded image or nothing and can scale it down to fit a
 * size. The helpers build test files in memory. One of them rewrites a PNG header to claim huge
 * dimensions, so refusal by size is checked without writing a huge picture.
 */
#include "looks/ui/skinimage.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "support/testenv.h"

namespace {

// Encodes the image into a memory buffer in the named format and fails the test if Qt cannot save
// it.
std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes.toStdString();
}

// The standard CRC-32 with reflected polynomial 0xEDB88320, as PNG chunks use. Here 0u - (crc &
// 1u) is all ones when the low bit is set, so the polynomial is applied only then.
uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// A small PNG whose header claims another size (the pixel data stays small).
std::string PngClaiming(int width, int height) {
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::red);
    std::string png = Encoded(small, "PNG");
    PutBigEndian(png, 16, static_cast<uint32_t>(width));
    PutBigEndian(png, 20, static_cast<uint32_t>(height));
    // In a PNG, IHDR's type sits at offset 12, its width at 16, its height at 20, and its CRC at
    // 29 after the 13 data bytes. The CRC covers the type and the data, 4 + 13 = 17 bytes, so a
    // decoder still takes the edited header as intact.
    PutBigEndian(png, 29, Crc32(png.substr(12, 17)));  // "IHDR" and its 13 bytes
    return png;
}

TEST(SkinImage, RefusesWhatIsNoPictureOrTooLargeAndScalesWhatIsTooBig) {
    const QString dir = zvtest::MakeTempDir(QStringLiteral("images")) + QLatin1Char('/');
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    struct Case {
        const char* name;
        std::string bytes;
        QSize fit;
        QSize want;  // invalid: refused
    } cases[] = {
        {"plain.png", Encoded(picture, "PNG"), QSize(), QSize(100, 50)},
        {"plain.bmp", Encoded(picture, "BMP"), QSize(200, 200), QSize(100, 50)},
        {"scaled.png", Encoded(picture, "PNG"), QSize(20, 20), QSize(20, 10)},
        {"bmp named png.png", Encoded(picture, "BMP"), QSize(), QSize(100, 50)},
        {"text.png", "this is not a picture", QSize(), QSize()},
        {"empty.png", "", QSize(), QSize()},
        {"cut.png", Encoded(picture, "PNG").substr(0, 40), QSize(), QSize()},
        {"huge.png", PngClaiming(20000, 20000), QSize(214, 141), QSize()},
        {"wide.png", PngClaiming(zv::kMaxSkinImageSide + 1, 1), QSize(), QSize()},
    };
    for (const Case& c : cases) {
        const QString path = dir + QString::fromLatin1(c.name);
        zvtest::WriteFile(path, c.bytes);
        // The format is detected from the content, not the extension, and scaling keeps the aspect
        // ratio: 100x50 into 20x20 gives 20x10, while 200x200 never enlarges. The huge claim is
        // refused even with a fit size.
        const std::optional<QImage> image = zv::LoadSkinImage(path, c.fit);
        if (!c.want.isValid()) {
            EXPECT_FALSE(image.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(image.has_value()) << c.name;
        EXPECT_EQ(image->size(), c.want) << c.name;
        // The top-left pixel proves real pixel data was decoded, whether scaled or not.
        EXPECT_EQ(image->pixelColor(0, 0), QColor(10, 20, 30)) << c.name;
    }
    // A missing path and a folder are refused as well.
    EXPECT_FALSE(zv::LoadSkinImage(dir + QStringLiteral("missing.png")).has_value());
    EXPECT_FALSE(zv::LoadSkinImage(dir).has_value());
}

}  // namespace
