// The crossfader window on the offscreen platform: opened and closed by the Crossfader button,
// its fader setting both decks' output volumes by the law, following the automatic crossfade,
// and the automatic switch. The decks play on scripted engines, so the volumes they are given
// can be read back.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>

#include "app/mainform.h"
#include "app/xfader.h"
#include "audio/xamessage.h"
#include "controls/qvled.h"
#include "controls/qvslider.h"
#include "core/appdir.h"
#include "dialogs/scripteddialogs.h"
#include "settings/settingsmodel.h"
#include "support/scriptedengine.h"
#include "support/testenv.h"

using namespace zv::audio;

namespace {

class XFaderTest : public ::testing::Test {
  protected:
    XFaderTest() {
        QFile::remove(zv::SettingsFilePath());
        settings.Load();
        const QString appDir = zvtest::MakeTempDir("appdir") + '/';
        form = std::make_unique<TForm1>(nullptr, appDir, QString(), settings, [this] {
            logs.push_back(std::make_shared<zvtest::EngineLog>());
            return std::make_unique<zvtest::ScriptedEngine>(logs.back());
        });
        AppWindows w;
        w.XFader = &xfader;
        form->SetWindows(w);
        log1 = LogOf(form->Player1);
        log2 = LogOf(form->Player2);
    }
    ~XFaderTest() override { form.reset(); }

    // The engine log of a player: the one a query reaches.
    std::shared_ptr<zvtest::EngineLog> LogOf(TQVCXAudio* player) {
        std::vector<size_t> before;
        for (auto& l : logs) before.push_back(l->commands.size());
        player->GetPlayerMode();
        for (size_t i = 0; i < logs.size(); ++i)
            if (logs[i]->commands.size() != before[i]) return logs[i];
        ADD_FAILURE() << "no engine answered";
        return std::make_shared<zvtest::EngineLog>();
    }
    // The output volume the deck's player was last given (-1: none since the last Forget()).
    static int LastVolume(const zvtest::EngineLog& log) {
        const auto sent = log.With(XA_MSG_SET_OUTPUT_VOLUME);
        return sent.empty() ? -1 : sent.back().i2;
    }
    void Forget() {
        log1->commands.clear();
        log2->commands.clear();
    }
    void Volumes(int left, int right) {
        form->Decks().VolumeChange(1, left);
        form->Decks().VolumeChange(2, right);
    }

    zv::ScriptedDialogsGuard dialogs;
    zv::SettingsModel settings;
    std::vector<std::shared_ptr<zvtest::EngineLog>> logs;
    std::shared_ptr<zvtest::EngineLog> log1, log2;
    TXFader xfader;
    std::unique_ptr<TForm1> form;
};

TEST_F(XFaderTest, TheCrossfaderButtonOpensAndClosesTheWindow) {
    EXPECT_EQ(xfader.windowTitle(), "X-Fader");
    EXPECT_TRUE(xfader.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(xfader.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(xfader.LeftPlayer->text(), "Left");
    EXPECT_EQ(xfader.RightPlayer->text(), "Right");
    EXPECT_EQ(xfader.AutoCross->Caption(), "Crossfade automatic");
    Volumes(76, 60);
    Forget();

    form->Mix->Crossfader->click();
    ASSERT_TRUE(xfader.isVisible());
    EXPECT_TRUE(form->Mix->Crossfader->isChecked());
    EXPECT_TRUE(form->CrossfaderShown());
    // Neither deck plays: the fader goes to 50 and the law applies at once.
    EXPECT_EQ(xfader.FadeSlide->Value(), 50);
    EXPECT_EQ(LastVolume(*log1), 63);  // trunc(50 x (76 / 60))
    EXPECT_EQ(LastVolume(*log2), 50);  // trunc(50 x (60 / 60))

    // The window's own close box puts the button's light off and gives the decks their
    // slider volumes back.
    Forget();
    xfader.close();
    EXPECT_FALSE(form->Mix->Crossfader->isChecked());
    EXPECT_FALSE(form->CrossfaderShown());
    EXPECT_EQ(LastVolume(*log1), 76);
    EXPECT_EQ(LastVolume(*log2), 60);

    form->Mix->Crossfader->click();
    EXPECT_TRUE(xfader.isVisible());
    form->Mix->Crossfader->click();
    EXPECT_FALSE(xfader.isVisible());
    EXPECT_FALSE(form->CrossfaderShown());
}

TEST_F(XFaderTest, MovingTheFaderAppliesTheLawToBothDecks) {
    Volumes(76, 76);
    form->Mix->CrossfaderClick();
    struct Case {
        int fader, left, right;
    } cases[] = {
        {0, 76, 0},   {30, 76, 37}, {40, 76, 50}, {41, 74, 51}, {50, 63, 63},
        {59, 51, 74}, {60, 50, 76}, {70, 37, 76}, {100, 0, 76},  // 30 x 1.2666666f truncates to 37
    };
    for (const Case& c : cases) {
        Forget();
        xfader.FadeSlide->SetValue(c.fader);  // as the operator's drag moves it
        EXPECT_EQ(form->Mix->Fader().Value(), c.fader);
        EXPECT_EQ(LastVolume(*log1), c.left) << c.fader;
        EXPECT_EQ(LastVolume(*log2), c.right) << c.fader;
    }
    // A deck's volume slider moves only that deck's output, through the law.
    Forget();
    form->Decks().VolumeChange(1, 40);
    EXPECT_EQ(LastVolume(*log1), 0);  // the fader is at 100: the left deck stays silent
    EXPECT_EQ(LastVolume(*log2), -1);
    xfader.FadeSlideDblClick();
    EXPECT_EQ(xfader.FadeSlide->Value(), 50);
    EXPECT_EQ(LastVolume(*log1), 33);  // trunc(50 x (40 / 60))
}

TEST_F(XFaderTest, TheWindowFollowsTheFaderAndShowsItOnTheGrab) {
    form->Mix->CrossfaderClick();
    xfader.resize(300, 90);
    const QImage atMiddle = xfader.grab().toImage();
    const QRect middleThumb = xfader.FadeSlide->ThumbRect();

    // The automatic crossfade moves the core: the window's fader follows, without sending the
    // value back.
    form->Mix->Fader().SetValue(100);
    EXPECT_EQ(xfader.FadeSlide->Value(), 100);
    const QImage atRight = xfader.grab().toImage();
    const QRect rightThumb = xfader.FadeSlide->ThumbRect();
    EXPECT_GT(rightThumb.center().x(), middleThumb.center().x() + 50);
    // The thumb's picture moved with it: the place it left looks different now.
    const QPoint at = xfader.FadeSlide->mapTo(&xfader, middleThumb.center());
    EXPECT_NE(atMiddle.pixel(at), atRight.pixel(at));
    EXPECT_NE(atMiddle, atRight);
}

TEST_F(XFaderTest, CrossfadeAutomaticIsEnabledWithAutomixAndToggles) {
    form->Mix->CrossfaderClick();
    EXPECT_FALSE(xfader.AutoCross->isEnabled());
    xfader.AutoCrossClick();  // disabled: nothing
    EXPECT_FALSE(form->Mix->Fader().AutoCross());

    form->SetAutomix(true);
    EXPECT_TRUE(xfader.AutoCross->isEnabled());
    EXPECT_TRUE(xfader.AutoCross->Lit());  // it takes automix's state
    const QImage lit = xfader.AutoCross->grab().toImage();
    QTest::mouseClick(xfader.AutoCross, Qt::LeftButton, {}, xfader.AutoCross->LampRect().center());
    EXPECT_FALSE(form->Mix->Fader().AutoCross());
    EXPECT_FALSE(xfader.AutoCross->Lit());
    EXPECT_NE(lit, xfader.AutoCross->grab().toImage());

    form->SetAutomix(false);
    EXPECT_FALSE(xfader.AutoCross->isEnabled());
}

}  // namespace
