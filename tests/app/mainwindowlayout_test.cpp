// The main window at its smallest, with the cue row hidden, on the offscreen platform: the decks,
// the playlist's bar and grid, the library grid, the status panels and the pre-listen panel each
// keep a size of their own inside the window and none covers another; the grab shows the decks
// and the pre-listen panel drawn.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSet>

#include "app/mainform.h"
#include "app/mainprelisten.h"
#include "controls/qvled.h"
#include "core/appdir.h"
#include "decks/ui/prelistenpanel.h"
#include "dialogs/scripteddialogs.h"
#include "settings/settingsmodel.h"
#include "support/testenv.h"

namespace {

TEST(MainWindowLayout, TheSmallestWindowWithoutTheCueRowHasNoOverlaps) {
    zv::ScriptedDialogsGuard dialogs;
    QFile::remove(zv::SettingsFilePath());
    const QString appDir = zvtest::MakeTempDir("appdir") + '/';
    zv::SettingsModel settings;
    settings.Load();
    TForm1 form(nullptr, appDir, QString(), settings);
    form.SetWindows({});
    form.show();
    form.FormActivate();
    form.UseCueDJing->setChecked(false);
    form.resize(1, 1);  // as small as the window lets itself be made
    QApplication::processEvents();
    const QSize smallest = form.size();
    EXPECT_LE(smallest.width(), 640);  // the default size is not below the smallest
    EXPECT_LE(smallest.height(), 440);

    std::vector<QWidget*> parts;
    for (int deck : {1, 2}) {
        const zv::DeckControls& d = form.ThePlayers->Deck(deck);
        parts.insert(parts.end(), {d.VolCtrl, d.WindowPlayer, d.PitchCtrl});
        EXPECT_FALSE(d.SearchBack->isVisible());
    }
    // The playlist's bar counts as one part here: its buttons shrink to their captions.
    parts.insert(parts.end(), {form.Panel2, form.PlaylistView->Playlist, form.DBGrid, form.StatusPanel[0],
                               form.StatusPanel[2], form.PreListen->Panel()});
    const QRect window = form.rect();
    std::vector<QRect> boxes;
    for (QWidget* w : parts) {
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        const QRect box(w->mapTo(&form, QPoint(0, 0)), w->size());
        EXPECT_GT(box.width(), 0) << w->objectName().toStdString();
        EXPECT_GT(box.height(), 0) << w->objectName().toStdString();
        EXPECT_TRUE(window.contains(box))
            << w->objectName().toStdString() << " at " << box.x() << "," << box.y() << " " << box.width()
            << "x" << box.height() << " in " << window.width() << "x" << window.height();
        boxes.push_back(box);
    }
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                << parts[i]->objectName().toStdString() << " " << parts[j]->objectName().toStdString();

    // The grab: the deck windows and the pre-listen buttons are drawn (not one flat colour).
    const QImage grab = form.grab().toImage();
    auto colours = [&](QWidget* w) {
        const QRect box(w->mapTo(&form, QPoint(0, 0)), w->size());
        QSet<QRgb> seen;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) seen.insert(grab.pixel(x, y));
        return seen.size();
    };
    EXPECT_GT(colours(form.ThePlayers->Deck(1).WindowPlayer), 4);
    EXPECT_GT(colours(form.ThePlayers->Deck(2).WindowPlayer), 4);
    EXPECT_GT(colours(form.PreListen->Panel()->PlayRecord), 2);
    if (qEnvironmentVariableIsSet("ZV_SAVE_GRAB")) grab.save(qEnvironmentVariable("ZV_SAVE_GRAB"));
    form.FormClose(false);
}

}  // namespace
