// The font box: a drop-down list of the installed font families, each with a glyph for its kind
// (TrueType, raster, device), and a floating preview of the selected family while the list is
// open. UI thread only.
#pragma once

#include <QComboBox>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>

#include "controls/fontlist.h"
#include "controls/fontpreview.h"
#include "controls/fontsource.h"

namespace zv {

class FontItemDelegate;
class TQVHintWindow;

class TQVFontsCombo : public QComboBox {
    Q_OBJECT
  public:
    using NotifyEvent = std::function<void(QWidget* sender)>;

    explicit TQVFontsCombo(QWidget* parent = nullptr);
    ~TQVFontsCombo() override;

    QString FontName() const { return fontName_; }
    // Selects the item with exactly that name; a name not in the list changes nothing.
    void SetFontName(const QString& name);
    int FontsType() const { return fontsType_; }
    void SetFontsType(int set);
    bool AutoUpdate() const { return autoUpdate_; }
    void SetAutoUpdate(bool a) { autoUpdate_ = a; }
    QStringList NoFonts() const { return noFonts_; }
    void SetNoFonts(const QStringList& names);  // re-reads the fonts
    // Kind glyphs; a null picture restores the built-in one.
    QImage TrueTypeBmp() const { return trueTypeBmp_; }
    void SetTrueTypeBmp(const QImage& img);
    QImage RasterBmp() const { return rasterBmp_; }
    void SetRasterBmp(const QImage& img);
    QImage DeviceBmp() const { return deviceBmp_; }
    void SetDeviceBmp(const QImage& img);
    TQVFontPreview& Preview() { return preview_; }
    const TQVFontPreview& Preview() const { return preview_; }

    NotifyEvent OnChange;  // the user changed the selection

    // Re-reads the font families: the screen's, then the printer's (a missing printer is ignored).
    void UpdateFonts();
    // Item height = the larger of (text height + 1) and the glyph heights, plus 2; the glyph
    // column = the widest glyph.
    void UpdateHeight();

    // Sources of the families (tests put in their own; a null printer is a machine without one).
    void SetFontSources(std::unique_ptr<FontSource> screen, std::unique_ptr<FontSource> printer);

    int ItemHeight() const { return itemHeight_; }
    int GlyphColumnWidth() const { return glyphColumn_; }
    int ItemFlags(int index) const;
    TQVHintWindow* PreviewWindow() const { return hint_.get(); }

    void showPopup() override;
    void hidePopup() override;

  protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    void ApplyGlyphs();
    void ShowPreview(int index);
    void SelectionChanged(int index);

    QString fontName_;
    int fontsType_ = kAllFontsTypes;
    bool autoUpdate_ = true;
    QStringList noFonts_;
    QImage trueTypeBmp_, rasterBmp_, deviceBmp_;
    bool trueTypeSet_ = false, rasterSet_ = false, deviceSet_ = false;
    TQVFontPreview preview_;
    std::unique_ptr<FontSource> screen_, printer_;
    FontItemDelegate* delegate_ = nullptr;  // owned by the box
    std::unique_ptr<TQVHintWindow> hint_;
    int itemHeight_ = 16;
    int glyphColumn_ = 12;
    bool popupOpen_ = false;
};

}  // namespace zv
