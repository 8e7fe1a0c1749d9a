// The main window's looks: the skin of the two decks (images, thumbs, glyphs and button colours
// from skins/<name>/skin.ini), the "Windows" and "Black" colour schemes and the background image
// DJImage. Works on the decks' controls by their names (PlayerBMP1 is the deck window
// WindowPlayer1, GainBMP1 the volume panel VolCtrl1, PitchBMP1 the pitch panel PitchCtrl1). Lives
// as a child of the main window. UI thread only.
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QString>

#include "looks/ui/colourscheme.h"

class QAction;
class TForm1;

namespace zv {

class WindowLooks : public QObject {
    Q_OBJECT
  public:
    // The main window's looks, made at the first call.
    static WindowLooks& Of(TForm1& form);

    // FormCreateBMPs: applies the skin in the main window's SkinDir (skin.ini there, or the
    // bare "skin.ini" while SkinDir is empty). Missing images stay as they are; colours missing or
    // damaged take their defaults. Both decks change together.
    void FormCreateBMPs();
    // The options' skin choice: "<Default>" changes nothing (the built-in look returns after a
    // restart); another name sets SkinDir to AppDir/skins/<name>/ and applies it.
    void PlayerLookChange(const QString& name);
    // The options' background image: "<None>" hides DJImage; else AppDir/<name>.bmp is shown when
    // it can be read, and hidden when not.
    void BackImageChange(const QString& name);
    // The colour-scheme menu items "Windows" and "BlackColor": a checked item does nothing.
    void WndColorClick(QAction* item);
    ColourScheme Scheme() const { return scheme_; }

    QLabel* DJImage() const { return djImage_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit WindowLooks(TForm1& form);
    void ApplyScheme(ColourScheme scheme);
    void PlaceDJImage();
    template <class T>
    T* Control(const QString& name) const;

    TForm1& form_;
    ColourScheme scheme_ = ColourScheme::Windows;
    QLabel* djImage_ = nullptr;
    QImage djPicture_;
    QColor platformFixedText_;
};

}  // namespace zv
