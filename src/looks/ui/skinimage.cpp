/*
 * Reads only the picture's header first and refuses it when the size is unreadable, empty or over
 * kMaxSkinImageSide. It then decodes, having the reader scale a picture that is larger than
 * `fitInto`.
 */
#include "looks/ui/skinimage.h"

#include <QImageReader>

namespace zv {

std::optional<QImage> LoadSkinImage(const QString& path, QSize fitInto) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) return std::nullopt;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > kMaxSkinImageSide ||
        size.height() > kMaxSkinImageSide)
        return std::nullopt;
    // An 800x600 file fitted into 400x400 is read as 400x300. expandedTo keeps each side at least
    // 1 pixel.
    if (fitInto.isValid() && !fitInto.isEmpty() &&
        (size.width() > fitInto.width() || size.height() > fitInto.height()))
        reader.setScaledSize(size.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image;
    if (!reader.read(&image) || image.isNull()) return std::nullopt;
    return image;
}

}  // namespace zv
