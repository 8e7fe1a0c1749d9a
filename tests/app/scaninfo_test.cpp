// The scan-progress window: what it shows, that it keeps painting and takes Escape and the
// Cancel button while a scan runs, and that closing it stops the scan instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QThread>
#include <QtTest/QTest>

#include "app/scaninfo.h"

namespace {

TEST(ScanInfoTest, ShowsTheFileTheBarAndTheCounts) {
    TScanInfo s;
    s.BeginProgress("Adding in database:", "", 9);
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.isModal());
    EXPECT_EQ(s.Label1->text(), "Adding in database:");
    EXPECT_EQ(s.ProgressBar1->maximum(), 9);
    EXPECT_EQ(s.ProgressBar1->value(), 0);

    s.ShowProgress(3, "Rock & Roll/Band - Song.mp3", 3, 7);
    EXPECT_EQ(s.ProgressBar1->value(), 3);
    EXPECT_EQ(s.FileName->text(), "Rock & Roll/Band - Song.mp3");  // "&" shown as is
    EXPECT_EQ(s.FileName->textFormat(), Qt::PlainText);
    EXPECT_EQ(s.Counts->text(), "3 done, 7 to do");
    s.ShowProgress(42, "x", 42, 0);  // past the end: the bar stays full
    EXPECT_EQ(s.ProgressBar1->value(), 9);
    EXPECT_FALSE(s.CancelRequested());
    s.EndProgress();
    EXPECT_FALSE(s.isVisible());
}

TEST(ScanInfoTest, KeepsRepaintingWhileTheScanReportsProgress) {
    TScanInfo s;
    s.SetRepaintInterval(20);
    s.BeginProgress("Adding in database:", "", 1000);
    const int atStart = s.Repaints();
    // A scan whose files take 5 ms each; the window must be brought up to date every few files.
    int i = 0;
    for (; i < 400 && s.Repaints() < atStart + 5; ++i) {
        QThread::msleep(5);
        s.ShowProgress(i, QString::number(i), i, 1000 - i);
    }
    EXPECT_GE(s.Repaints(), atStart + 5);
    EXPECT_LT(i, 400);
    s.EndProgress();
}

TEST(ScanInfoTest, EscapeAndCancelStopTheScanAndTheWindowStays) {
    struct Case {
        const char* name;
        std::function<void(TScanInfo&)> ask;
    };
    const Case cases[] = {
        {"Escape",
         [](TScanInfo& s) {
             QApplication::postEvent(&s, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
         }},
        {"Cancel button", [](TScanInfo& s) { QTest::mouseClick(s.CancelBtn, Qt::LeftButton); }},
        {"close button", [](TScanInfo& s) { s.close(); }},
    };
    for (const Case& c : cases) {
        TScanInfo s;
        s.SetRepaintInterval(0);
        s.BeginProgress("Adding in database:", "", 10);
        c.ask(s);
        s.ShowProgress(1, "a.mp3", 1, 9);  // the scan's next report lets the request through
        EXPECT_TRUE(s.CancelRequested()) << c.name;
        EXPECT_TRUE(s.isVisible()) << c.name;
        // A new scan starts afresh.
        s.BeginProgress("Searching MP3's in:", "/music", 100);
        EXPECT_FALSE(s.CancelRequested()) << c.name;
        s.EndProgress();
    }
}

TEST(ScanInfoTest, KeepAliveLetsACancelThroughWhileTheFolderIsSearched) {
    TScanInfo s;
    s.SetRepaintInterval(0);
    s.BeginProgress("Searching MP3's in:", "/music", 100);
    const int before = s.Repaints();
    QApplication::postEvent(&s, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    s.KeepAlive();
    EXPECT_TRUE(s.CancelRequested());
    EXPECT_GT(s.Repaints(), before);
    s.EndProgress();
}

}  // namespace
