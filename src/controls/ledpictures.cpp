/*
 * Counts the indicators that share the lamp pictures. The first Enter draws them at ratios 1 and
 * 2, later Enters only record the caller, and the Leave that empties the list frees both. For
 * hands out the picture that matches a screen.
 */
#include "controls/ledpictures.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/controlpictures.h"

namespace zv {

namespace {

struct Shared {
    std::vector<const void*> users;
    std::unique_ptr<QImage> normal;  // ratio 1
    std::unique_ptr<QImage> dense;   // ratio 2, for high-density screens
    int loads = 0;
};

Shared& State() {
    static Shared s;
    return s;
}

}  // namespace

void LedPictures::Enter(const void* indicator) {
    Shared& s = State();
    if (s.users.empty()) {
        s.normal = std::make_unique<QImage>(DrawLedPictures(1.0));
        s.dense = std::make_unique<QImage>(DrawLedPictures(2.0));
        ++s.loads;
    }
    s.users.push_back(indicator);
}

void LedPictures::Leave(const void* indicator) {
    Shared& s = State();
    // A pointer that never entered is ignored. One entered twice must leave twice, because erase
    // removes only the first match.
    auto it = std::find(s.users.begin(), s.users.end(), indicator);
    if (it == s.users.end()) return;
    s.users.erase(it);
    if (s.users.empty()) {
        s.normal.reset();
        s.dense.reset();
    }
}

const QImage& LedPictures::For(qreal dpr) {
    static const QImage none;
    Shared& s = State();
    if (!s.normal) return none;
    // Any ratio above 1, such as 1.25, gets the ratio-2 picture.
    return dpr > 1.0 ? *s.dense : *s.normal;
}

bool LedPictures::Loaded() {
    return State().normal != nullptr;
}
int LedPictures::Users() {
    return static_cast<int>(State().users.size());
}
int LedPictures::LoadCount() {
    return State().loads;
}

}  // namespace zv
