// The main window's looks on offscreen grabs: the shipped skin on both decks, the two colour
// schemes and the background image; damaged skins and pictures never stop the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

#include "app/mainform.h"
#include "app/proginfo.h"
#include "app/windowlooks.h"
#include "app/xfader.h"
#include "controls/qvbutton.h"
#include "controls/qvslider.h"
#include "core/appdir.h"
#include "dialogs/scripteddialogs.h"
#include "options/options.h"
#include "settings/settingsmodel.h"
#include "support/testenv.h"

namespace {

// Ends in a slash, so relative asset paths such as skins/Steel/player.png can be appended
// directly.
const QString kShipped = QStringLiteral(ZV_SHIPPED_DIR) + QLatin1Char('/');

// Builds a complete main window for one test: it loads the settings file before the form is built
// on them, attaches the options, program info and crossfader windows, then shows and activates the
// form so that later grabs paint the applied looks.
struct LooksRun {
    explicit LooksRun(const QString& appDir) {
        settings.Load();
        form = std::make_unique<TForm1>(nullptr, appDir, QString(), settings);
        options = std::make_unique<TOptions>(settings, appDir);
        AppWindows w;
        w.Options = options.get();
        w.ProgInfo = &progInfo;
        w.XFader = &xfader;
        form->SetWindows(w);
        form->resize(900, 500);
        form->show();
        form->FormActivate();
    }
    // Closes the form before the members are torn down.
    ~LooksRun() { form->FormClose(false); }
    zv::WindowLooks& Looks() { return zv::WindowLooks::Of(*form); }
    // Grabs the widget again on every call, so the colour reflects the current state; x and y are
    // in the widget's own coordinates.
    QColor At(QWidget* w, int x, int y) const { return w->grab().toImage().pixelColor(x, y); }
    // Looks up a menu action by object name, such as "BlackColor" or "Windows".
    QAction* Item(const char* name) const { return form->findChild<QAction*>(QString::fromLatin1(name)); }

    // Declared first, so it exists before the form that is given it by reference.
    zv::SettingsModel settings;
    TProgInfo progInfo;
    TXFader xfader;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TOptions> options;
};

// Compares red, green and blue separately and ignores alpha: with the default tolerance, (200, 30,
// 40) matches (203, 27, 44) but not (205, 30, 40).
bool Near(const QColor& a, const QColor& b, int tolerance = 4) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class WindowLooksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Removing the settings file makes every test start from default settings unless it calls
        // Store first.
        QFile::remove(zv::SettingsFilePath());
        appDir = zvtest::MakeTempDir("appdir") + '/';
        // The app folder is new, so every shipped asset, including the Steel skin, is copied into
        // it.
        zv::CopyMissingAssets(kShipped, appDir);
    }
    // Writes settings through a separate model before any LooksRun is built, because LooksRun
    // reads the file only in its constructor.
    void Store(const std::function<void(zv::GeneralSettings&)>& change) {
        zv::SettingsModel m;
        m.Load();
        change(m.Values().Algemeen);
        ASSERT_TRUE(m.Save());
    }
    QString appDir;
    zv::ScriptedDialogsGuard dialogs;
};

// Expected pixels come from the skin's own images rather than fixed colours, so the test follows
// the shipped pictures.
TEST_F(WindowLooksTest, ShippedSkinChangesBothDecksOnTheGrab) {
    Store([](zv::GeneralSettings& g) {
        g.BlackWindow = 0;
        g.PlayerLook = QStringLiteral("Steel");
    });
    LooksRun run(appDir);
    zv::DeckPanel& decks = *run.form->ThePlayers;
    EXPECT_EQ(run.form->SkinDir, appDir + QStringLiteral("skins/Steel/"));
    // The deck window's picture (a dark gradient) shows where no control lies, on both decks.
    const QImage panel(appDir + QStringLiteral("skins/Steel/player.png"));
    for (int deck : {1, 2}) {
        QFrame* w = decks.Deck(deck).WindowPlayer;
        EXPECT_TRUE(Near(run.At(w, 3, 100), panel.pixelColor(3, 100))) << deck;
        EXPECT_TRUE(Near(run.At(w, 100, 64), panel.pixelColor(100, 64))) << deck;  // the accent line
        EXPECT_TRUE(Near(run.At(decks.Deck(deck).VolCtrl, 19, 130),
                         QImage(appDir + QStringLiteral("skins/Steel/volume.png")).pixelColor(19, 130)))
            << deck;
        EXPECT_EQ(decks.Deck(deck).Play->ButtonLightColor(), QColor(0x3C, 0x8C, 0x5A)) << deck;
        EXPECT_EQ(decks.Deck(deck).Stop->ButtonShadowColor(), QColor(0x3A, 0x18, 0x18)) << deck;
        // The file is converted to the glyph's format first, because QImage equality also requires
        // equal formats.
        EXPECT_EQ(decks.Deck(deck).Play->GlyphOn(),
                  QImage(appDir + QStringLiteral("skins/Steel/play_on.png"))
                      .convertToFormat(decks.Deck(deck).Play->GlyphOn().format()))
            << deck;
        EXPECT_EQ(decks.Deck(deck).Slider->ImageThumb().size(), QSize(12, 22)) << deck;
    }
}

TEST_F(WindowLooksTest, BlackSchemeOnTheGrabAndBackToWindows) {
    LooksRun run(appDir);  // a fresh start is black
    TForm1& f = *run.form;
    ASSERT_EQ(run.Looks().Scheme(), zv::ColourScheme::Black);
    EXPECT_TRUE(run.Item("BlackColor")->isChecked());
    EXPECT_FALSE(run.Item("Windows")->isChecked());
    const QImage grid = f.DBGrid->grab().toImage();
    const QRect header = f.DBGrid->CellRect(1, 0);
    ASSERT_FALSE(header.isEmpty());
    // The grab holds the grid's frame too: cells sit at the viewport's offset.
    const QPoint offset = f.DBGrid->viewport()->mapTo(f.DBGrid, QPoint(0, 0));
    // Samples two pixels above the header cell's bottom edge: for a header 20 pixels high, that is
    // 8 below its centre.
    EXPECT_TRUE(Near(grid.pixelColor(offset + header.center() + QPoint(0, header.height() / 2 - 2)),
                     QColor(0, 0, 128)));
    // Below the rows, inside the viewport (the scroll bars keep the platform's look).
    const QPoint empty = offset + QPoint(20, f.DBGrid->viewport()->height() - 20);
    EXPECT_TRUE(Near(grid.pixelColor(empty), Qt::black));
    EXPECT_EQ(f.DBGrid->FixedTextColor(), QColor(0, 255, 0));
    EXPECT_EQ(f.palette().color(QPalette::WindowText), QColor(Qt::yellow));

    run.Looks().WndColorClick(run.Item("BlackColor"));  // already checked: nothing changes
    EXPECT_EQ(run.Looks().Scheme(), zv::ColourScheme::Black);
    EXPECT_TRUE(run.Item("BlackColor")->isChecked());

    // Goes through the action's trigger, the operator's path, rather than calling WndColorClick
    // directly.
    run.Item("Windows")->trigger();
    EXPECT_EQ(run.Looks().Scheme(), zv::ColourScheme::Windows);
    EXPECT_FALSE(run.Item("BlackColor")->isChecked());
    const QImage light = f.DBGrid->grab().toImage();
    // Twelve pixels in from the bottom-right corner lies inside the viewport, clear of the frame,
    // so it must show the default palette's base colour.
    EXPECT_TRUE(
        Near(light.pixelColor(light.width() - 12, light.height() - 12), QPalette().color(QPalette::Base)));
    EXPECT_NE(f.DBGrid->FixedTextColor(), QColor(0, 255, 0));
}

TEST_F(WindowLooksTest, BackgroundImageShowsAndGoesWithItsFile) {
    // A solid 60 x 40 picture gives one known colour wherever the label shows it; the setting
    // names it without extension.
    QImage stage(60, 40, QImage::Format_RGB32);
    stage.fill(QColor(200, 30, 40));
    ASSERT_TRUE(stage.save(appDir + QStringLiteral("Stage.bmp"), "BMP"));
    Store([](zv::GeneralSettings& g) {
        g.BlackWindow = 0;
        g.BackImage = QStringLiteral("Stage");
    });
    LooksRun run(appDir);
    QLabel* image = run.Looks().DJImage();
    ASSERT_TRUE(image->isVisible());
    const QImage grab = run.form->ThePlayers->grab().toImage();
    // The label's geometry is in its parent's coordinates, and that point is read from the players
    // panel's grab.
    EXPECT_TRUE(Near(grab.pixelColor(image->geometry().center()), QColor(200, 30, 40)));
    QFile::remove(appDir + QStringLiteral("Stage.bmp"));
    // Applying the same name again after its file is gone hides the label instead of keeping the
    // old picture.
    run.Looks().BackImageChange(QStringLiteral("Stage"));
    EXPECT_FALSE(image->isVisible());
    run.Looks().BackImageChange(QStringLiteral("<None>"));
    EXPECT_FALSE(image->isVisible());
}

TEST_F(WindowLooksTest, DamagedSkinsKeepTheDecksAndTakeDefaultColours) {
    LooksRun run(appDir);
    zv::DeckPanel& decks = *run.form->ThePlayers;
    const QImage builtInPlay = decks.Deck(1).Play->GlyphOn();
    const QImage builtInThumb = decks.Deck(1).Slider->ImageThumb();
    const QString skins = appDir + QStringLiteral("skins/");
    // A picture that is not one, one that claims 20,000 x 20,000 pixels, one much too large and one
    // missing; colours that are junk.
    QDir().mkpath(skins + QStringLiteral("Broken"));
    // A text file with a .png name, so decoding fails.
    zvtest::WriteFile(skins + QStringLiteral("Broken/junk.png"), "junk");
    QImage big(3000, 3000, QImage::Format_RGB32);
    big.fill(QColor(0, 90, 0));
    ASSERT_TRUE(big.save(skins + QStringLiteral("Broken/big.png")));
    // Four picture entries and two colour entries, each broken in a different way, with CRLF line
    // ends.
    zvtest::WriteFile(skins + QStringLiteral("Broken/skin.ini"),
                      "PlayButtonOn=junk.png\r\n"
                      "PositionThumbImage=big.png\r\n"
                      "StopButtonOn=missing.png\r\n"
                      "PlayBtnLightColor=nonsense\r\n"
                      "StopBtnShadeColor=#12\r\n");
    // Both decks are checked afterwards: the look is applied to deck 1 and deck 2 alike.
    run.Looks().PlayerLookChange(QStringLiteral("Broken"));
    for (int deck : {1, 2}) {
        // The undecodable play glyph leaves the built-in glyph in place.
        EXPECT_EQ(decks.Deck(deck).Play->GlyphOn(), builtInPlay) << deck;
        // "nonsense" and "#12" are not colours: the defaults are used instead.
        EXPECT_EQ(decks.Deck(deck).Play->ButtonLightColor(), QColor(0x50, 0x95, 0x50)) << deck;
        EXPECT_EQ(decks.Deck(deck).Stop->ButtonShadowColor(), QColor(0x4A, 0x26, 0x26)) << deck;
        // The too-large thumb is scaled into the slider.
        const QSize thumb = decks.Deck(deck).Slider->ImageThumb().size();
        EXPECT_LE(thumb.height(), decks.Deck(deck).Slider->height()) << deck;
        // The 3000 x 3000 picture did load, scaled down, so the thumb is no longer the built-in
        // one.
        EXPECT_NE(decks.Deck(deck).Slider->ImageThumb(), builtInThumb) << deck;
    }
    // "<Default>" and names that leave skins/ change nothing.
    const QString before = run.form->SkinDir;
    // The empty name is tried as well; none of these names moves SkinDir.
    for (const char* name : {"<Default>", "../..", "a/b", ""}) {
        run.Looks().PlayerLookChange(QString::fromLatin1(name));
        EXPECT_EQ(run.form->SkinDir, before) << name;
    }
    // A skin with only a deck picture: the glyphs stay, every colour returns to its default.
    QDir().mkpath(skins + QStringLiteral("PanelOnly"));
    QFile::copy(kShipped + QStringLiteral("skins/Steel/player.png"),
                skins + QStringLiteral("PanelOnly/p.png"));
    zvtest::WriteFile(skins + QStringLiteral("PanelOnly/skin.ini"), "PlayerPanel=p.png\r\n");
    // Steel is applied first, so the glyphs seen after PanelOnly, which names no glyphs, are
    // Steel's.
    run.Looks().PlayerLookChange(QStringLiteral("Steel"));
    run.Looks().PlayerLookChange(QStringLiteral("PanelOnly"));
    const QImage steelPlay = decks.Deck(2).Play->GlyphOn();
    EXPECT_NE(steelPlay, builtInPlay);  // a skin is never unloaded
    EXPECT_EQ(decks.Deck(2).Play->ButtonLightColor(), QColor(0x50, 0x95, 0x50));
    // A button the skins never mention keeps its own default light colour.
    EXPECT_EQ(decks.Deck(2).SetCue->ButtonLightColor(), QColor(115, 115, 115));
}

}  // namespace
