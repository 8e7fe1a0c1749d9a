/*
 * Applies the skin, colour scheme and background image to the main window. Every skin step sets
 * the left deck's control (name ending in 1) first, then copies the result to the matching right
 * deck control (ending in 2), so both decks always match. The single instance is made by Of, is
 * parented to the form, and watches ThePlayers for resizes to keep DJImage centred. The
 * colour-scheme actions found on the form are made checkable and routed to WndColorClick.
 */
#include "app/windowlooks.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QPushButton>

#include "app/mainform.h"
#include "controls/qvbutton.h"
#include "controls/qvslider.h"
#include "looks/skinfile.h"
#include "looks/ui/skinimage.h"

namespace zv {

namespace {

// The picture a panel shows, kept on the panel so the right deck's can copy it.
const char* const kPanelPicture = "SkinPicture";

// The property is stored even for a null image, but then the background stays as it was. The
// picture is scaled to the panel's size at the time of the call.
void SetPanelPicture(QWidget* panel, const QImage& picture) {
    if (!panel) return;
    panel->setProperty(kPanelPicture, picture);
    if (picture.isNull()) return;
    QPalette p = panel->palette();
    p.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(picture.scaled(panel->size()))));
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
}

QImage PanelPicture(QWidget* panel) {
    return panel ? panel->property(kPanelPicture).value<QImage>() : QImage();
}

QColor ToQColor(const SkinColour& c) {
    return QColor(c.red, c.green, c.blue);
}

// Swaps the last character for '2', e.g. "PlayBtn1" gives "PlayBtn2".
QString RightName(const char* left) {
    QString name = QString::fromLatin1(left);
    name.chop(1);
    return name + QLatin1Char('2');
}

}  // namespace

WindowLooks::WindowLooks(TForm1& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("WindowLooks"));
    // Kept so the Windows scheme can restore the grid's own fixed-text colour.
    if (form.DBGrid) platformFixedText_ = form.DBGrid->FixedTextColor();
    djImage_ = new QLabel(form.ThePlayers);
    djImage_->setObjectName(QStringLiteral("DJImage"));
    djImage_->setAlignment(Qt::AlignCenter);
    djImage_->hide();
    // Lowered behind the decks' other children.
    djImage_->lower();
    // Resizes of ThePlayers reach eventFilter, which recentres the image.
    form.ThePlayers->installEventFilter(this);
    for (const char* name : {"Windows", "BlackColor"}) {
        if (auto* item = form.findChild<QAction*>(QString::fromLatin1(name))) {
            item->setCheckable(true);
            // Windows starts checked, matching the scheme_ default.
            item->setChecked(item->objectName() == QLatin1String("Windows"));
            connect(item, &QAction::triggered, this, [this, item] { WndColorClick(item); });
        }
    }
}

// The constructor makes the object a direct child of the form, so every later call finds the same
// one.
WindowLooks& WindowLooks::Of(TForm1& form) {
    if (auto* existing = form.findChild<WindowLooks*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new WindowLooks(form);
}

template <class T>
T* WindowLooks::Control(const QString& name) const {
    // Searches ThePlayers and all its descendants; with no ThePlayers, every lookup gives null.
    return form_.ThePlayers ? form_.ThePlayers->findChild<T*>(name) : nullptr;
}

void WindowLooks::FormCreateBMPs() {
    LangLines lines;
    // Without a skin chosen there is no skin.ini to read: the buttons take the default colours.
    if (!form_.SkinDir.isEmpty()) lines.LoadFromFile(form_.SkinDir + QStringLiteral("skin.ini"));
    const SkinLook skin = ResolveSkin(lines, form_.SkinDir);

    // skin.imagePaths[i] is read with the same index as keys[i].
    const std::vector<SkinImageKey>& keys = SkinImageKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const QString key = QString::fromLatin1(keys[i].key);
        const QString target = QString::fromLatin1(keys[i].target);
        const QString right = RightName(keys[i].target);
        const QString& path = skin.imagePaths[i];
        // The picture targets map to the deck panels: PlayerBMP to WindowPlayer, GainBMP to
        // VolCtrl, and the rest to PitchCtrl.
        if (target.startsWith(QLatin1String("PlayerBMP")) || target.startsWith(QLatin1String("GainBMP")) ||
            target.startsWith(QLatin1String("PitchBMP"))) {
            const QString panel = target.startsWith(QLatin1String("PlayerBMP"))
                                      ? QStringLiteral("WindowPlayer")
                                  : target.startsWith(QLatin1String("GainBMP")) ? QStringLiteral("VolCtrl")
                                                                                : QStringLiteral("PitchCtrl");
            auto* left = Control<QFrame>(panel + QLatin1Char('1'));
            if (!left) continue;
            // An empty path or a failed load leaves the left panel's picture as it was, but the
            // right panel still copies it.
            if (!path.isEmpty())
                if (auto image = LoadSkinImage(path, QSize(kMaxSkinImageSide, kMaxSkinImageSide)))
                    SetPanelPicture(left, *image);
            SetPanelPicture(Control<QFrame>(panel + QLatin1Char('2')), PanelPicture(left));
        } else if (key.endsWith(QLatin1String("ThumbImage"))) {
            auto* left = Control<TQVSlider>(target);
            if (!left) continue;
            if (!path.isEmpty())
                if (auto image = LoadSkinImage(path, left->size())) left->SetImageThumb(*image);
            // The right slider gets the left one's thumb, or a null image when the left has none
            // set.
            if (auto* r = Control<TQVSlider>(right))
                r->SetImage(0, left->ImageIsSet(0) ? left->ImageThumb() : QImage());
        } else if (auto* left = Control<TQVButton>(target)) {
            // Switches take an "on" and an "off" picture; the other buttons one for both states.
            const bool on = key.endsWith(QLatin1String("On"));
            const bool off = key.endsWith(QLatin1String("Off"));
            if (!path.isEmpty()) {
                if (auto image = LoadSkinImage(path, left->size())) {
                    if (!off) left->SetGlyphOn(*image);
                    if (!on) left->SetGlyphOff(*image);
                    left->update();
                }
            }
            // Both glyphs are copied even when nothing was loaded, so the right button always
            // matches the left.
            if (auto* r = Control<TQVButton>(right)) {
                r->SetGlyphOn(left->GlyphOn());
                r->SetGlyphOff(left->GlyphOff());
                r->update();
            }
        } else if (auto* fade = form_.findChild<QPushButton*>(target)) {
            // The fade buttons are plain push buttons: the picture is their icon.
            if (!path.isEmpty())
                if (auto image = LoadSkinImage(path, fade->size()))
                    fade->setIcon(QIcon(QPixmap::fromImage(*image)));
            // The fade buttons are looked up on the whole form, not only inside ThePlayers.
            if (auto* r = form_.findChild<QPushButton*>(right)) r->setIcon(fade->icon());
        }
    }
    for (const SkinButtonColours& c : skin.colours) {
        auto* left = Control<TQVButton>(c.button);
        if (!left) continue;
        left->SetBtnLightColor(ToQColor(c.light));
        left->SetBtnShadowColor(ToQColor(c.shade));
        left->update();
        QString rightName = c.button;
        // Same left-to-right name rule as RightName.
        rightName.chop(1);
        if (auto* r = Control<TQVButton>(rightName + QLatin1Char('2'))) {
            r->SetBtnLightColor(left->ButtonLightColor());
            r->SetBtnShadowColor(left->ButtonShadowColor());
            r->update();
        }
    }
}

void WindowLooks::PlayerLookChange(const QString& name) {
    // Ignored until the window is visible, and for an empty or "<Default>" name.
    if (!form_.isVisible() || name.isEmpty() || name == QLatin1String("<Default>")) return;
    // Only a folder's plain name: a stored value never reaches outside skins/.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".."))
        return;
    // With separators and ".." refused just above, the folder always lies directly under
    // AppDir/skins/.
    form_.SkinDir = form_.AppDir + QStringLiteral("skins/") + name + QLatin1Char('/');
    FormCreateBMPs();
}

void WindowLooks::BackImageChange(const QString& name) {
    if (!form_.isVisible()) return;
    // Cleared first, so a failed load or "<None>" hides the image.
    djPicture_ = QImage();
    if (name != QLatin1String("<None>") && !name.contains(QLatin1Char('/')) &&
        !name.contains(QLatin1Char('\\'))) {
        // The file is AppDir + name + ".bmp"; loading caps its size at kMaxSkinImageSide in each
        // direction.
        if (auto image = LoadSkinImage(form_.AppDir + name + QStringLiteral(".bmp"),
                                       QSize(kMaxSkinImageSide, kMaxSkinImageSide)))
            djPicture_ = *image;
    }
    djImage_->setVisible(!djPicture_.isNull());
    PlaceDJImage();
}

void WindowLooks::PlaceDJImage() {
    if (djPicture_.isNull()) return;
    // Between the decks, as high as their panel.
    QWidget* panel = form_.ThePlayers;
    // At least 1, so a panel not yet laid out still gives a valid height.
    const int h = std::max(1, panel->height());
    // Only scaled down, never up: a 400 px picture in a 300 px panel is shown 300 px high.
    const QImage shown =
        djPicture_.height() > h ? djPicture_.scaledToHeight(h, Qt::SmoothTransformation) : djPicture_;
    djImage_->setPixmap(QPixmap::fromImage(shown));
    // Centred both ways in the panel.
    djImage_->setGeometry((panel->width() - shown.width()) / 2, (h - shown.height()) / 2, shown.width(),
                          shown.height());
    // Lowered again so the picture stays behind the deck controls.
    djImage_->lower();
}

bool WindowLooks::eventFilter(QObject* watched, QEvent* event) {
    // The base call's result is returned, so the resize still reaches ThePlayers.
    if (watched == form_.ThePlayers && event->type() == QEvent::Resize) PlaceDJImage();
    return QObject::eventFilter(watched, event);
}

void WindowLooks::WndColorClick(QAction* item) {
    if (!item) return;
    auto* windows = form_.findChild<QAction*>(QStringLiteral("Windows"));
    auto* black = form_.findChild<QAction*>(QStringLiteral("BlackColor"));
    // Any item other than BlackColor selects the Windows scheme.
    const ColourScheme wanted = item == black ? ColourScheme::Black : ColourScheme::Windows;
    if (wanted == scheme_) {
        // Triggering a checkable action toggles it, so the clicked item is checked again here.
        item->setChecked(true);  // a second click on the checked item leaves it checked
        return;
    }
    if (windows) windows->setChecked(wanted == ColourScheme::Windows);
    if (black) black->setChecked(wanted == ColourScheme::Black);
    ApplyScheme(wanted);
}

void WindowLooks::ApplyScheme(ColourScheme scheme) {
    scheme_ = scheme;
    const bool isBlack = scheme == ColourScheme::Black;
    // A default-constructed QPalette is the application's default palette, passed as the base for
    // the Black palettes.
    const QPalette platform = QPalette();
    // "Windows" gives every widget back the palette it inherits from the platform.
    form_.setPalette(isBlack ? WindowPalette(scheme, platform) : QPalette());
    for (const char* name : {"Playlist", "DBGrid", "BrowseTree", "FileList"}) {
        auto* w = form_.findChild<QWidget*>(QString::fromLatin1(name));
        if (!w) continue;
        w->setPalette(isBlack ? ListPalette(scheme, platform) : QPalette());
        if (auto* grid = qobject_cast<TSortGrid*>(w)) {
            grid->SetFixedTextColor(isBlack ? FixedTextColour(scheme, platform) : platformFixedText_);
            // Only DBGrid has its bitmap colour switched with the scheme.
            if (name == QLatin1String("DBGrid"))
                grid->SetBitmapColor(isBlack ? TBitmapColor::bcBlue : TBitmapColor::bcNormal);
        }
        w->update();
    }
    for (const char* name :
         {"Panel2", "Jingles", "ThePlayers", "DataOptions", "FilterOptions", "PlaylistOptions"}) {
        // Black removes these frames' borders; Windows gives them a raised panel again.
        if (auto* frame = form_.findChild<QFrame*>(QString::fromLatin1(name)))
            frame->setFrameStyle(isBlack ? QFrame::NoFrame : (QFrame::Panel | QFrame::Raised));
    }
}

}  // namespace zv
