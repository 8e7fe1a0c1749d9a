// The font box: which families are listed and how, selection by name, the preview beside the
// open list, item height and item drawing.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QTest>

#include "controls/fontitemdelegate.h"
#include "controls/fontlist.h"
#include "controls/qvfonts.h"
#include "controls/qvhintwindow.h"

using namespace zv;

namespace {

// A font source that returns a fixed list and can count its reads, so a test can see when the box
// reads its sources again.
class FakeSource : public FontSource {
  public:
    explicit FakeSource(std::vector<FontFamily> f, int* reads = nullptr)
        : families(std::move(f)), reads_(reads) {}
    std::vector<FontFamily> Families() override {
        // Reads are counted only when a counter was given.
        if (reads_) ++*reads_;
        return families;
    }
    std::vector<FontFamily> families;

  private:
    int* reads_;
};

std::vector<std::string> Names(const std::vector<FontFamily>& list) {
    std::vector<std::string> out;
    for (const auto& f : list) out.push_back(f.name);
    return out;
}

std::vector<std::string> Items(const QComboBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.count(); ++i) out.push_back(box.itemText(i).toStdString());
    return out;
}

// Mixed case ("courier"), a family with no flags ("Odd") and one with two flags ("Fixed") test
// sorting and kinds. The printer reports Arial again, as a device font.
const std::vector<FontFamily> kScreen = {{"Verdana", kTrueTypeFontType},
                                         {"courier", kRasterFontType},
                                         {"Arial", kTrueTypeFontType},
                                         {"Odd", 0},
                                         {"Fixed", kRasterFontType | kDeviceFontType}};
const std::vector<FontFamily> kPrinter = {{"Arial", kDeviceFontType}, {"Printer Gothic", kDeviceFontType}};

}  // namespace

TEST(FontListTest, KindsOfFlags) {
    // TrueType wins over device and device over raster; no flags at all is OtherFonts.
    EXPECT_EQ(KindOf(kTrueTypeFontType | kDeviceFontType), TrueTypeFonts);
    EXPECT_EQ(KindOf(kDeviceFontType | kRasterFontType), DeviceFonts);
    EXPECT_EQ(KindOf(kRasterFontType), RasterFonts);
    EXPECT_EQ(KindOf(0), OtherFonts);
}

TEST(FontListTest, ListedOnceSortedFilteredByKindAndExclusions) {
    // Sources are merged in order: each name is listed once, sorted without regard to case
    // ("courier" between Arial and Fixed), and the first report that passes the kind filter
    // supplies its flags.
    auto all = BuildFontList({kScreen, kPrinter}, kAllFontsTypes, {});
    EXPECT_EQ(Names(all),
              (std::vector<std::string>{"Arial", "courier", "Fixed", "Odd", "Printer Gothic", "Verdana"}));
    EXPECT_EQ(all[0].flags, kTrueTypeFontType);  // the screen's report came first

    EXPECT_EQ(Names(BuildFontList({kScreen, kPrinter}, TrueTypeFonts, {})),
              (std::vector<std::string>{"Arial", "Verdana"}));
    // The screen's TrueType Arial is not wanted, so the printer's report lists it, as a device font.
    const auto device = BuildFontList({kScreen, kPrinter}, DeviceFonts, {});
    EXPECT_EQ(Names(device), (std::vector<std::string>{"Arial", "Fixed", "Printer Gothic"}));
    EXPECT_EQ(device[0].flags, kDeviceFontType);
    // Fixed counts as a device font and Odd is excluded, so only courier is left.
    EXPECT_EQ(Names(BuildFontList({kScreen, kPrinter}, RasterFonts | OtherFonts, {"Odd"})),
              (std::vector<std::string>{"courier"}));
    // No printer: the screen's fonts only.
    EXPECT_EQ(Names(BuildFontList({kScreen}, kAllFontsTypes, {"Verdana"})),
              (std::vector<std::string>{"Arial", "courier", "Fixed", "Odd"}));
}

TEST(FontListTest, SelectionAfterUpdateAndPreviewPlaces) {
    const auto list = BuildFontList({kScreen}, kAllFontsTypes, {});
    // The sorted list is Arial, courier, Fixed, Odd, Verdana, so Odd is at 3. A missing name falls
    // back to 0, and an empty list gives -1.
    EXPECT_EQ(IndexAfterUpdate(list, "Odd"), 3);
    EXPECT_EQ(IndexAfterUpdate(list, "Gone"), 0);
    EXPECT_EQ(IndexAfterUpdate({}, "Gone"), -1);
    const QSize box(150, 22), preview(120, 30);
    // Left places x at -(preview width + margin) = -(120 + 2); right at box width + margin = 150 +
    // 2, or 155 with margin 5; bottom places y at the box height, 22.
    EXPECT_EQ(PreviewOffset(ppLeftTop, box, preview, 2), QPoint(-122, 0));
    EXPECT_EQ(PreviewOffset(ppLeftBottom, box, preview, 2), QPoint(-122, 22));
    EXPECT_EQ(PreviewOffset(ppRightTop, box, preview, 2), QPoint(152, 0));
    EXPECT_EQ(PreviewOffset(ppRightBottom, box, preview, 5), QPoint(155, 22));
}

TEST(FontsComboTest, PropertiesAtCreation) {
    TQVFontsCombo box;
    EXPECT_EQ(box.FontsType(), kAllFontsTypes);
    EXPECT_TRUE(box.AutoUpdate());
    EXPECT_TRUE(box.NoFonts().isEmpty());
    EXPECT_EQ(box.maxVisibleItems(), 8);
    EXPECT_TRUE(box.Preview().Visible);
    EXPECT_EQ(box.Preview().FontSize, 14);
    EXPECT_EQ(box.Preview().Position, ppRightTop);
    EXPECT_EQ(box.Preview().Text, "Zelvaron, it's totally free!");
    EXPECT_EQ(box.Preview().MaxWidth, 200);
    EXPECT_EQ(box.Preview().Margin, 2);
    EXPECT_EQ(box.TrueTypeBmp().deviceIndependentSize(), QSizeF(12, 12));
    // The installed families are listed, the first selected.
    if (box.count() > 0) {
        EXPECT_EQ(box.FontName(), box.itemText(0));
    }
}

TEST(FontsComboTest, FontNameSelectsOnlyListedFamilies) {
    TQVFontsCombo box;
    box.SetFontSources(std::make_unique<FakeSource>(kScreen), std::make_unique<FakeSource>(kPrinter));
    EXPECT_EQ(Items(box),
              (std::vector<std::string>{"Arial", "courier", "Fixed", "Odd", "Printer Gothic", "Verdana"}));
    // Filling the box selects its first item.
    EXPECT_EQ(box.FontName(), "Arial");
    int changes = 0;
    box.OnChange = [&](QWidget*) { ++changes; };
    box.SetFontName("Verdana");
    EXPECT_EQ(box.FontName(), "Verdana");
    EXPECT_EQ(box.currentText(), "Verdana");
    box.SetFontName("Not Installed");
    EXPECT_EQ(box.FontName(), "Verdana");
    // Matching is exact: a name that differs only in case is not found, so the selection stays.
    box.SetFontName("verdana");  // exactly that name
    EXPECT_EQ(box.FontName(), "Verdana");
    EXPECT_EQ(changes, 0);  // selecting by code is no user change

    // Excluded families go, and the selection stays when it can.
    box.SetNoFonts({"Odd", "Printer Gothic"});
    EXPECT_EQ(Items(box), (std::vector<std::string>{"Arial", "courier", "Fixed", "Verdana"}));
    EXPECT_EQ(box.FontName(), "Verdana");
    box.SetNoFonts({"Verdana"});
    EXPECT_EQ(box.FontName(), "Arial");  // gone: the first item
    box.SetFontsType(TrueTypeFonts);
    EXPECT_EQ(Items(box), (std::vector<std::string>{"Arial"}));
    EXPECT_EQ(box.ItemFlags(0), kTrueTypeFontType);

    // No printer: the screen's fonts only.
    box.SetFontsType(kAllFontsTypes);
    box.SetNoFonts({});
    // A null printer source lists the screen's families only.
    box.SetFontSources(std::make_unique<FakeSource>(kScreen), nullptr);
    EXPECT_EQ(Items(box), (std::vector<std::string>{"Arial", "courier", "Fixed", "Odd", "Verdana"}));
}

TEST(FontsComboTest, UserSelectionFiresOnChange) {
    TQVFontsCombo box;
    box.SetFontSources(std::make_unique<FakeSource>(kScreen), nullptr);
    int changes = 0;
    box.OnChange = [&](QWidget* sender) {
        EXPECT_EQ(sender, &box);
        ++changes;
    };
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    // A key press is a user change: from Arial to courier, reported once with the box as sender.
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.FontName(), "courier");
}

TEST(FontsComboTest, PreviewBesideTheOpenList) {
    TQVFontsCombo box;
    int reads = 0;
    box.SetFontSources(std::make_unique<FakeSource>(kScreen, &reads), nullptr);
    box.resize(150, 24);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.SetFontName("Fixed");
    const int before = reads;
    box.showPopup();
    // With AutoUpdate on, opening the list reads the source once more.
    EXPECT_EQ(reads, before + 1);  // AutoUpdate re-reads on drop-down
    TQVHintWindow* hint = box.PreviewWindow();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->Text(), "Zelvaron, it's totally free!");
    EXPECT_EQ(hint->font().family(), "Fixed");
    EXPECT_EQ(hint->font().pointSize(), 14);
    EXPECT_LE(hint->width(), 200);
    // Right-top: box width 150 plus margin 2, at the box's top, in screen coordinates.
    EXPECT_EQ(hint->pos(), box.mapToGlobal(QPoint(152, 0)));
    box.hidePopup();
    EXPECT_FALSE(hint->isVisible());

    // %1 in the text is replaced by the selected family's name, as the next checks show.
    box.Preview().Text = "%1";
    box.Preview().Position = ppLeftBottom;
    box.SetAutoUpdate(false);
    box.showPopup();
    // With AutoUpdate off, opening the list does not read the source.
    EXPECT_EQ(reads, before + 1);
    EXPECT_EQ(hint->Text(), "Fixed");
    // Left-bottom: the hint's own width plus margin left of the box, below its height of 24.
    EXPECT_EQ(hint->pos(), box.mapToGlobal(QPoint(-hint->width() - 2, 24)));
    box.hidePopup();

    box.Preview().Visible = false;
    box.showPopup();
    EXPECT_FALSE(hint->isVisible());
    box.hidePopup();
}

TEST(FontsComboTest, ItemHeightFollowsFontAndGlyphs) {
    TQVFontsCombo box;
    const int text = QFontMetrics(box.font()).height() + 1;
    // Item height is the larger of text height + 1 and the tallest glyph, plus 2; the built-in
    // glyphs are 12 px.
    EXPECT_EQ(box.ItemHeight(), std::max(text, 12) + 2);
    EXPECT_EQ(box.GlyphColumnWidth(), 12);
    QImage tall(20, 30, QImage::Format_RGB32);
    tall.fill(Qt::red);
    box.SetRasterBmp(tall);
    // A 20 x 30 raster glyph raises the height to 30 + 2 and widens the glyph column to 20.
    EXPECT_EQ(box.ItemHeight(), std::max(text, 30) + 2);
    EXPECT_EQ(box.GlyphColumnWidth(), 20);
    box.SetRasterBmp(QImage());  // the built-in glyph again
    EXPECT_EQ(box.GlyphColumnWidth(), 12);
}

TEST(FontsComboTest, ItemDrawsGlyphWithItsTransparentColourAndTheName) {
    FontItemDelegate d;
    QImage glyph(10, 10, QImage::Format_RGB32);
    // Red over x 2..7, y 0..7 leaves a magenta border, including bottom-left, which is the glyph's
    // transparent colour.
    glyph.fill(QColor(255, 0, 255));  // the transparent colour (bottom-left)
    for (int y = 0; y < 8; ++y)
        for (int x = 2; x < 8; ++x) glyph.setPixelColor(x, y, QColor(200, 0, 0));
    d.SetGlyphs(glyph, QImage(), QImage());
    d.SetMetrics(10, 20);
    QImage img(120, 20, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        QFont f;
        f.setPixelSize(14);
        // Background (0, 0, 120), white text, so text pixels are the only ones high in both red
        // and blue.
        d.DrawItem(p, QRect(0, 0, 120, 20), "MMMM", kTrueTypeFontType, QColor(0, 0, 120),
                   QColor(255, 255, 255), f);
    }
    // The glyph 2 pixels from the left, centred: rows 5..14.
    EXPECT_EQ(img.pixelColor(2 + 4, 5 + 3), QColor(200, 0, 0));
    EXPECT_EQ(img.pixelColor(2 + 0, 5 + 3), QColor(0, 0, 120));  // its transparent colour
    EXPECT_EQ(img.pixelColor(2 + 4, 3), QColor(0, 0, 120));
    // The name from x = 10 + 4 on; nothing of it before.
    int firstText = -1;
    // Scans column by column for the first white text pixel; break leaves the column, and
    // firstText ending the outer loop stops the scan.
    for (int x = 0; x < 120 && firstText < 0; ++x)
        for (int y = 0; y < 20; ++y)
            if (img.pixelColor(x, y).red() > 150 && img.pixelColor(x, y).blue() > 150) {
                firstText = x;
                break;
            }
    // Allows a few pixels of side bearing before the first letter.
    EXPECT_GE(firstText, 14);
    EXPECT_LE(firstText, 17);
    // Other fonts have no glyph.
    QImage other(40, 20, QImage::Format_RGB32);
    {
        QPainter p(&other);
        d.DrawItem(p, QRect(0, 0, 40, 20), "", 0, QColor(0, 0, 120), Qt::white, QFont());
    }
    // Flags 0 draw no glyph, so where one would be the background shows.
    EXPECT_EQ(other.pixelColor(6, 8), QColor(0, 0, 120));
}
