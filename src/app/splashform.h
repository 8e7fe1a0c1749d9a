// The splash window shown while the program starts: borderless, on top, centred, with the
// program's picture and its version. The version text is the one the other windows show.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPixmap>

class TSplashForm : public QFrame {
    Q_OBJECT
  public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // The program's version string, shown in the main window's caption and the about window.
    QString VersionText() const { return Version->text(); }
    QPixmap Picture() const { return Image1->pixmap(); }

    QLabel* Image1;
    QLabel* Version;
};

// The program's picture (drawn, not loaded, so it is always there).
QPixmap MakeSplashPicture(const QSize& size);
