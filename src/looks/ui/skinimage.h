// Reading a skin's or a background's picture safely: the size is read from the file's header
// first, so a picture that is not one, or one too large to hold (20,000 x 20,000), is refused
// without decoding it; one larger than where it goes is scaled down as it is read. UI thread
// (or any thread for its own pictures).
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace zv {

// No side of a picture the program takes may be longer.
inline constexpr int kMaxSkinImageSide = 4096;

// The picture at `path` (PNG, BMP or any format Qt reads), scaled down to fit `fitInto` keeping
// its shape when it is larger (an empty `fitInto` leaves it as it is). Nothing when the file is
// missing, not a picture, damaged or larger than kMaxSkinImageSide on a side.
std::optional<QImage> LoadSkinImage(const QString& path, QSize fitInto = {});

}  // namespace zv
