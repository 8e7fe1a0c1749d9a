// The decks end to end on the real engine and the null device at high speed: a playlist given on
// the command line plays through the left deck entry after entry, in order.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/mainform.h"
#include "dialogs/scripteddialogs.h"
#include "settings/settingsmodel.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace {

TEST(DeckPlay, AThreeEntryPlaylistPlaysThroughOneDeckInOrder) {
    qputenv("ZELVARON_NULL_AUDIO", "1");
    qputenv("ZELVARON_NULL_SPEED", "20");
    zv::ScriptedDialogsGuard dialogs;
    const QString appDir = zvtest::MakeTempDir("appdir") + '/';
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        zvtest::Mp3Recipe recipe;
        recipe.lengthMs = 2000 + 300 * i;
        recipe.toneHz = 300 + 100 * i;
        files.push_back(zvtest::CopyFixture(zvtest::MakeMp3(recipe), appDir.toStdString(),
                                            "t" + std::to_string(i) + ".mp3"));
    }
    zvtest::WriteFile(appDir + "lists/night.m3u",
                      "#EXTM3U\n" + files[0] + "\n" + files[1] + "\n" + files[2] + "\n");
    zv::SettingsModel settings;
    settings.Load();
    TForm1 form(nullptr, appDir, appDir + "lists/night.m3u", settings);
    form.SetWindows({});
    form.FormActivate();
    ASSERT_EQ(form.DeckState(2), 0);

    // Each ended track is recorded once; the right deck never plays.
    std::vector<std::string> finished;
    std::vector<std::string> titlesSeen;
    std::string last;
    QElapsedTimer guard;  // only ends a run that hangs; nothing is measured
    guard.start();
    while (finished.size() < 3 && guard.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const std::string& f = form.Decks().FinishedFile();
        if (!f.empty() && f != last) {
            finished.push_back(f);
            last = f;
        }
        EXPECT_NE(form.DeckState(2), 1);
    }
    EXPECT_EQ(finished, files);
    // The list starts again from the top: the first entry is loaded once more.
    EXPECT_EQ(form.PlaylistView->Core().LeftDeckRow, 1);
    EXPECT_TRUE(dialogs->asked.empty());
    form.FormClose(false);
}

}  // namespace
