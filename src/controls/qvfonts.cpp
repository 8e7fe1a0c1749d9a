/*
 * Fills a combo box with font families that BuildFontList builds from the screen source and then
 * the printer source, filtered by the type set and the excluded names. Each family's kind flags go
 * into the item data for FontItemDelegate to draw. The three kind glyphs come from the caller or
 * are drawn for the widget's pixel ratio, and their sizes set the item height and glyph column
 * shared with the delegate. Opening the list may re-read the fonts and shows a floating preview
 * that follows the highlighted item until the list closes. fontName_ tracks the selected family
 * through both user changes and re-reads.
 */
#include "controls/qvfonts.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

#include "controls/controlpictures.h"
#include "controls/fontitemdelegate.h"
#include "controls/qvhintwindow.h"

namespace zv {

TQVFontsCombo::TQVFontsCombo(QWidget* parent)
    : QComboBox(parent),
      screen_(std::make_unique<ScreenFontSource>()),
      hint_(std::make_unique<TQVHintWindow>()) {
    setEditable(false);
    setMaxVisibleItems(8);  // DropDownCount
    // A scrolling list of DropDownCount rows (some styles would otherwise show every family).
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    delegate_ = new FontItemDelegate(this);
    setItemDelegate(delegate_);
    // Only the user's changes reach OnChange, because UpdateFonts and SetFontName block signals
    // while they select.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &TQVFontsCombo::SelectionChanged);
    connect(this, &QComboBox::highlighted, this, &TQVFontsCombo::ShowPreview);
    // ApplyGlyphs must run after the delegate exists, since it hands the delegate its glyphs and
    // metrics.
    ApplyGlyphs();
    UpdateFonts();
}

TQVFontsCombo::~TQVFontsCombo() = default;

void TQVFontsCombo::SetFontSources(std::unique_ptr<FontSource> screen, std::unique_ptr<FontSource> printer) {
    screen_ = std::move(screen);
    printer_ = std::move(printer);
    UpdateFonts();
}

void TQVFontsCombo::UpdateFonts() {
    // The selected name is captured before the list is cleared, so that IndexAfterUpdate can
    // choose the index to select in the rebuilt list.
    const std::string remembered = fontName_.toStdString();
    std::vector<std::vector<FontFamily>> sources;
    if (screen_) sources.push_back(screen_->Families());
    if (printer_) sources.push_back(printer_->Families());
    std::vector<std::string> no;
    for (const QString& n : noFonts_) no.push_back(n.toStdString());
    const std::vector<FontFamily> list = BuildFontList(sources, fontsType_, no);

    const QSignalBlocker block(this);  // re-reading is no selection change of the user's
    clear();
    for (const FontFamily& f : list) {
        addItem(QString::fromStdString(f.name));
        // The flags sit in a custom role so the delegate can draw the kind glyph without looking
        // the family up again.
        setItemData(count() - 1, f.flags, FontItemDelegate::kFlagsRole);
    }
    const int index = IndexAfterUpdate(list, remembered);
    setCurrentIndex(index);
    // When IndexAfterUpdate returns a negative index, for example for an empty list, no item is
    // selected and the name becomes empty.
    fontName_ = index >= 0 ? itemText(index) : QString();
    update();
}

void TQVFontsCombo::SetFontName(const QString& name) {
    // Matching is exact and case-sensitive, so "arial" does not select "Arial".
    const int index = findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return;
    // Signals are blocked so that a selection made by code does not fire OnChange.
    const QSignalBlocker block(this);
    setCurrentIndex(index);
    fontName_ = name;
}

void TQVFontsCombo::SetFontsType(int set) {
    // Setting the same type set skips the re-read.
    if (set == fontsType_) return;
    fontsType_ = set;
    UpdateFonts();
}

void TQVFontsCombo::SetNoFonts(const QStringList& names) {
    noFonts_ = names;
    UpdateFonts();
}

void TQVFontsCombo::SetTrueTypeBmp(const QImage& img) {
    // The flag records whether the caller's picture replaces the built-in one. A null picture
    // clears the flag, so ApplyGlyphs draws the default again.
    trueTypeSet_ = !img.isNull();
    trueTypeBmp_ = img.copy();
    ApplyGlyphs();
}

void TQVFontsCombo::SetRasterBmp(const QImage& img) {
    rasterSet_ = !img.isNull();
    rasterBmp_ = img.copy();
    ApplyGlyphs();
}

void TQVFontsCombo::SetDeviceBmp(const QImage& img) {
    deviceSet_ = !img.isNull();
    deviceBmp_ = img.copy();
    ApplyGlyphs();
}

void TQVFontsCombo::ApplyGlyphs() {
    const qreal dpr = devicePixelRatioF();
    // The built-in glyphs are redrawn at the current device-pixel ratio on every call, while
    // pictures set by the caller are kept as given.
    if (!trueTypeSet_) trueTypeBmp_ = DrawTrueTypeGlyph(dpr);
    if (!rasterSet_) rasterBmp_ = DrawRasterGlyph(dpr);
    if (!deviceSet_) deviceBmp_ = DrawDeviceGlyph(dpr);
    delegate_->SetGlyphs(trueTypeBmp_, rasterBmp_, deviceBmp_);
    UpdateHeight();
}

void TQVFontsCombo::UpdateHeight() {
    // Sizes are in device-independent pixels, so a ratio-2 glyph counts at its on-screen size.
    auto h = [](const QImage& g) { return g.isNull() ? 0 : qRound(g.deviceIndependentSize().height()); };
    auto w = [](const QImage& g) { return g.isNull() ? 0 : qRound(g.deviceIndependentSize().width()); };
    // For example, text height 15 and glyphs 12 high give max(16, 12) + 2 = 18.
    itemHeight_ =
        std::max({QFontMetrics(font()).height() + 1, h(trueTypeBmp_), h(rasterBmp_), h(deviceBmp_)}) + 2;
    glyphColumn_ = std::max({w(trueTypeBmp_), w(rasterBmp_), w(deviceBmp_)});
    delegate_->SetMetrics(glyphColumn_, itemHeight_);
    // The box is at least one item high; the style adds its frame around the field.
    setMinimumHeight(itemHeight_);
    // The list's rows are laid out again so they take the new item height.
    if (view()) view()->doItemsLayout();
    updateGeometry();
    update();
}

int TQVFontsCombo::ItemFlags(int index) const {
    return itemData(index, FontItemDelegate::kFlagsRole).toInt();
}

void TQVFontsCombo::SelectionChanged(int index) {
    fontName_ = index >= 0 ? itemText(index) : QString();
    if (OnChange) OnChange(this);
}

void TQVFontsCombo::showPopup() {
    // With AutoUpdate the families are re-read each time the list opens, and IndexAfterUpdate
    // places the selection in the new list.
    if (autoUpdate_) UpdateFonts();
    popupOpen_ = true;
    QComboBox::showPopup();
    // The preview is shown for the current item at once; after that the highlighted signal moves
    // it with the hover.
    ShowPreview(currentIndex());
}

void TQVFontsCombo::hidePopup() {
    popupOpen_ = false;
    hint_->hide();
    QComboBox::hidePopup();
}

void TQVFontsCombo::ShowPreview(int index) {
    // The preview is hidden when the list is closed, previews are off, or no item is highlighted.
    if (!popupOpen_ || !preview_.Visible || index < 0) {
        hint_->hide();
        return;
    }
    const QString family = itemText(index);
    QFont f(family);
    f.setPointSize(preview_.FontSize);
    f.setBold(preview_.Bold);
    f.setItalic(preview_.Italic);
    f.setUnderline(preview_.Underline);
    f.setStrikeOut(preview_.StrikeOut);
    hint_->ShowText(preview_.TextFor(family), f, preview_.FontColor, preview_.Color, preview_.MaxWidth);
    // The hint window is created without a parent, so the offset from PreviewOffset is mapped to
    // screen coordinates.
    hint_->move(mapToGlobal(PreviewOffset(preview_.Position, size(), hint_->size(), preview_.Margin)));
    hint_->show();
}

void TQVFontsCombo::changeEvent(QEvent* e) {
    QComboBox::changeEvent(e);
    // A font change alters the text height, so the item height and glyph column are computed
    // again.
    if (e->type() == QEvent::FontChange) UpdateHeight();
}

void TQVFontsCombo::paintEvent(QPaintEvent*) {
    // The closed box shows its selected item the way the list draws it.
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Clearing the text keeps the style from drawing it, which leaves the field empty for the
    // delegate to draw the item with its glyph.
    opt.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const int index = currentIndex();
    if (index < 0) return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const bool focused = hasFocus();
    // While the box has focus, the field uses the highlight colours, as a selected row would.
    delegate_->DrawItem(p, field, itemText(index), ItemFlags(index),
                        palette().color(focused ? QPalette::Highlight : QPalette::Base),
                        palette().color(focused ? QPalette::HighlightedText : QPalette::Text), font());
}

}  // namespace zv
