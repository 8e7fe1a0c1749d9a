// The "General" page: start-up, playback and close switches, language, font, background image
// and skin. UI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <functional>

#include "controls/qvfonts.h"
#include "options/optionspage.h"

namespace zv {

class GeneralPage : public OptionsPage {
    Q_OBJECT
  public:
    explicit GeneralPage(QWidget* parent = nullptr);

    // Fills the language, image and skin lists from the program's folder (FormCreate).
    void FillLists(const QString& appDir);
    void Reset(const Settings& settings) override;
    void Write(Settings& settings) const override;

    // The main window font as chosen: family and point size.
    QString FontFamily() const;
    int FontPoints() const;

    // QVFontChange and FontSizeChange: the font is applied at once.
    std::function<void()> OnFontChange;
    // GoToURL: the "Download language(s)/image(s)" link (tag 4).
    std::function<void(int tag)> OnLink;

    QCheckBox* StartMaximized;
    QCheckBox* WinSizeable;
    QCheckBox* Minimizeable;
    QCheckBox* StartBlackScrn;
    QCheckBox* StartMix;
    QCheckBox* StartXFader;
    QCheckBox* ShowBrowser;
    QCheckBox* UseXMark;
    QCheckBox* ShowHints;
    QCheckBox* ShowHintsBar;
    QCheckBox* SafeClose;
    QComboBox* Language;
    QLabel* Translator;
    TQVFontsCombo* QVFont;
    QComboBox* FontSize;
    QComboBox* BackImage;
    QComboBox* PlayerLook;
    QLabel* DownloadLink;
};

}  // namespace zv
