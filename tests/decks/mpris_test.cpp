// The remote control: which deck it acts on, and the MPRIS interface on a private session bus
// driven by playerctl as a desktop would. The bus tests run when ctest starts this program under
// dbus-run-session (ZV_PRIVATE_BUS=1); they never touch the desktop's own bus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>

#include "decks/mpris/mprisservice.h"
#include "decks/remotecontrol.h"
#include "decktestbed.h"

using namespace zv::audio;
using zvtest::Entry;

namespace {

class RemoteTest : public zvtest::DeckTestBed {
  protected:
    zv::RemoteControl remote{*pair};
};

TEST_F(RemoteTest, CommandsGoToTheOnAirDeck) {
    const std::string a = Track(), b = Track(1600);
    SetEntries({{a}, {b}});
    // Nothing plays: the left deck, whose Play asks the playlist for its selected entry.
    remote.Play();
    EXPECT_EQ(host.openSelected, std::vector<int>{1});
    LoadAndPlay(2, 2);
    EXPECT_EQ(remote.OnAirDeck(), 2);
    Forget();
    remote.Play();  // already playing: nothing
    EXPECT_TRUE(Sent(2).empty());
    remote.Pause();
    EXPECT_EQ(Codes(2), std::vector<int>{XA_MSG_COMMAND_PAUSE});
    State(2, 2);
    // Paused, the right deck stays on air: play resumes it, not the idle left deck.
    EXPECT_EQ(remote.OnAirDeck(), 2);
    Forget();
    remote.PlayPause();
    EXPECT_EQ(Codes(2), std::vector<int>{XA_MSG_COMMAND_PLAY});
    State(2, 1);
    Forget();
    remote.Pause();
    remote.Pause();  // a second pause while still playing pauses again: the notice has not come
    State(2, 2);
    Forget();
    remote.Pause();  // paused: nothing
    EXPECT_TRUE(Sent(2).empty());
    remote.Previous();
    EXPECT_EQ(playlist.RightDeckRow, 1);
    remote.SetVolume(0.5);
    EXPECT_EQ(Deck(2).View().volume, 50);
    remote.Stop();
    EXPECT_EQ(Codes(2).back(), XA_MSG_COMMAND_STOP);
    State(2, 0);
    EXPECT_EQ(remote.OnAirDeck(), 1);  // stopped: back to the left deck
}

TEST_F(RemoteTest, StatusAndSeeking) {
    Entry e{Track(1500)};
    e.artist = "Band", e.title = "Song";
    SetEntries({e, {Track()}});
    EXPECT_EQ(remote.Now().playback, "Stopped");
    EXPECT_TRUE(remote.Now().trackId.empty());
    EXPECT_TRUE(remote.Now().canPlay);
    LoadAndPlay(1, 1);
    pair->PlayerNotifyInputTimecode(1, 0, 0, 0, 40);
    const auto s = remote.Now();
    EXPECT_EQ(s.playback, "Playing");
    EXPECT_EQ(s.title, "Song");
    EXPECT_EQ(s.artist, "Band");
    EXPECT_EQ(s.lengthUs, 150 * 10000);
    EXPECT_EQ(s.positionUs, 40 * 10000);
    EXPECT_EQ(s.trackId, "/org/zelvaron/track/deck1_row1");
    Forget();
    remote.SetPosition(900000);  // 0.9 s
    auto seek = With(1, XA_MSG_COMMAND_SEEK);
    ASSERT_EQ(seek.size(), 1u);
    EXPECT_EQ(seek[0].i1, 90);
    EXPECT_EQ(seek[0].i2, 150);
    remote.Seek(-10'000'000);  // before the start: the start
    seek = With(1, XA_MSG_COMMAND_SEEK);
    EXPECT_EQ(seek.back().i1, 0);
    remote.Seek(5'000'000);  // past the end: the next entry
    EXPECT_FALSE(With(1, XA_MSG_COMMAND_OUTPUT_RESET).empty());
}

TEST_F(RemoteTest, WithoutABusTheServiceStaysSilent) {
    zv::MprisService service(remote, clock, {}, {}, QDBusConnection(QStringLiteral("no-bus")));
    EXPECT_TRUE(service.BusName().isEmpty());
    service.Refresh();
    EXPECT_EQ(clock.ActiveTickers(), 0);
}

// playerctl, run while this thread keeps answering the bus.
std::string Playerctl(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("playerctl"), QStringList{QStringLiteral("--player=zelvaron")} + args);
    if (!p.waitForStarted(10000)) return "<playerctl missing>";
    QElapsedTimer guard;  // ends a hung run only; nothing is measured
    guard.start();
    while (p.state() != QProcess::NotRunning && guard.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return p.readAllStandardOutput().trimmed().toStdString();
}

class MprisBusTest : public RemoteTest {
  protected:
    void SetUp() override {
        if (qgetenv("ZV_PRIVATE_BUS") != "1") GTEST_SKIP() << "runs on a private bus only";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    }
};

TEST_F(MprisBusTest, PlayerctlDrivesTheOnAirDeck) {
    Entry a{Track(1500)}, b{Track(1600)};
    a.artist = "Band", a.title = "First Song";
    b.artist = "Other", b.title = "Second";
    SetEntries({a, b});
    int quits = 0, raises = 0;
    zv::MprisService service(
        remote, clock, [&] { ++quits; }, [&] { ++raises; });
    ASSERT_EQ(service.BusName(), "org.mpris.MediaPlayer2.zelvaron");
    EXPECT_EQ(Playerctl({"status"}), "Stopped");

    LoadAndPlay(1, 1);
    pair->PlayerNotifyInputTimecode(1, 0, 0, 1, 0);
    EXPECT_EQ(Playerctl({"status"}), "Playing");
    EXPECT_EQ(Playerctl({"metadata", "--format",
                         "{{xesam:title}}|{{xesam:artist}}|{{mpris:length}}|{{xesam:url}}"}),
              "First Song|Band|1500000|file://" + a.file);
    EXPECT_NEAR(std::stod(Playerctl({"position"})), 1.0, 0.05);

    Forget();
    Playerctl({"pause"});
    EXPECT_EQ(Codes(1), std::vector<int>{XA_MSG_COMMAND_PAUSE});
    State(1, 2);
    EXPECT_EQ(Playerctl({"status"}), "Paused");
    Forget();
    Playerctl({"play"});
    EXPECT_EQ(Codes(1), std::vector<int>{XA_MSG_COMMAND_PLAY});
    State(1, 1);
    Playerctl({"next"});
    const auto open = With(1, XA_MSG_COMMAND_INPUT_OPEN);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].s1, b.file);
    State(1, 1);
    EXPECT_EQ(Playerctl({"metadata", "xesam:title"}), "Second");
    Playerctl({"volume", "0.5"});
    EXPECT_EQ(Deck(1).View().volume, 50);
    Forget();
    Playerctl({"stop"});
    EXPECT_EQ(Codes(1), std::vector<int>{XA_MSG_COMMAND_STOP});

    // A second program on the same bus takes a name of its own.
    zv::MprisService second(remote, clock, {}, {},
                            QDBusConnection::connectToBus(QDBusConnection::SessionBus, "second"));
    EXPECT_TRUE(second.BusName().startsWith("org.mpris.MediaPlayer2.zelvaron.instance"));

    // Raise and Quit reach the window; Quit after its answer.
    QDBusMessage call = QDBusMessage::createMethodCall(service.BusName(), "/org/mpris/MediaPlayer2",
                                                       "org.mpris.MediaPlayer2", "Raise");
    EXPECT_EQ(QDBusConnection::sessionBus().call(call).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(raises, 1);
    call = QDBusMessage::createMethodCall(service.BusName(), "/org/mpris/MediaPlayer2",
                                          "org.mpris.MediaPlayer2", "Quit");
    EXPECT_EQ(QDBusConnection::sessionBus().call(call).type(), QDBusMessage::ReplyMessage);
    QCoreApplication::processEvents();
    EXPECT_EQ(quits, 1);
}

}  // namespace
