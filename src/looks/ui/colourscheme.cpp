/*
 * Derives palettes and a fixed text colour for a colour scheme from the platform palette.
 * ListPalette starts from WindowPalette, so lists carry the window's changes as well.
 */
#include "looks/ui/colourscheme.h"

namespace zv {

namespace {
const QColor kNavy(0, 0, 128);
const QColor kLime(0, 255, 0);
}  // namespace

QPalette WindowPalette(ColourScheme scheme, const QPalette& platform) {
    QPalette p = platform;
    if (scheme == ColourScheme::Black) {
        // Only the Active and Inactive groups change, so disabled widgets keep the platform's
        // colours.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Window, Qt::black);
            p.setColor(g, QPalette::WindowText, Qt::yellow);
        }
    } else {
        // In every other scheme, the window background takes the platform's button colour in all
        // groups.
        p.setColor(QPalette::Window, platform.color(QPalette::Button));
    }
    return p;
}

QPalette ListPalette(ColourScheme scheme, const QPalette& platform) {
    QPalette p = WindowPalette(scheme, platform);
    if (scheme == ColourScheme::Black) {
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Base, Qt::black);
            p.setColor(g, QPalette::Text, Qt::yellow);
            p.setColor(g, QPalette::Button, kNavy);
            p.setColor(g, QPalette::ButtonText, kLime);
        }
    }
    return p;
}

QColor FixedTextColour(ColourScheme scheme, const QPalette& platform) {
    // Returns lime in the black scheme and the platform's window text colour otherwise.
    return scheme == ColourScheme::Black ? kLime : platform.color(QPalette::WindowText);
}

}  // namespace zv
