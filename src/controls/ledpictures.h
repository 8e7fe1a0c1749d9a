// The lamp pictures shared by every indicator: made when the first indicator enters the shared
// list and freed when the last one leaves it. UI thread only.
#pragma once

#include <QImage>

namespace zv {

class LedPictures {
  public:
    // An indicator enters when it is created and leaves when it is destroyed.
    static void Enter(const void* indicator);
    static void Leave(const void* indicator);

    // The 24 x 13 lamp pair for a device-pixel ratio (null when no indicator exists).
    static const QImage& For(qreal dpr);

    static bool Loaded();
    static int Users();
    static int LoadCount();  // how many times the pictures have been made so far
};

}  // namespace zv
