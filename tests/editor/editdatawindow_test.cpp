// The track editor window: its lists and captions, the key filters of its boxes, the m:ss entry
// typed into the intro box, the step buttons, Close and Escape, and the warnings it shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/qvbutton.h"
#include "dialogs/scripteddialogs.h"
#include "editor/ui/editdata.h"
#include "editor/ui/timebox.h"
#include "editortestsupport.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace {

using edtest::FakeHost;
using edtest::TestLibrary;

// A one-second tone copied into the given folder under the given name.
std::string Plain(const std::string& dir, const std::string& name) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 1000;
    return zvtest::CopyFixture(zvtest::MakeMp3(recipe), dir, name);
}

// A library row filling every column the window shows; its "Played times" of 5 is shown as "5
// time(s)".
std::map<std::string, std::string> Row(const std::string& file, const std::string& artist) {
    return {{"File", file},       {"Artist", artist},    {"Title", artist + " title"},
            {"Genre 1", "Blues"}, {"Gain", "0"},         {"Intro", "0:00"},
            {"Outro", "0:00"},    {"Played times", "5"}, {"ID", "crate"},
            {"Time", "0:01"},     {"Duration", "100"}};
}

// Sends a tab focus-in event straight to the box, so its focus handling runs without the window
// having to be active.
void Enter(QWidget* w) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &in);
}

TEST(EditDataWindow, ListsAndCaptions) {
    TEditData w;
    EXPECT_EQ(w.windowTitle(), "Track + ID3 tag editor");
    // Both genre lists hold the same 146 names; only the ID3v2 list is editable, so it can take a
    // genre outside the list.
    ASSERT_EQ(w.v1Genre->count(), 146);
    ASSERT_EQ(w.v2Genre->count(), 146);
    EXPECT_EQ(w.v1Genre->itemText(0), "Acapella");
    EXPECT_EQ(w.v2Genre->itemText(145), "Vocal");
    EXPECT_FALSE(w.v1Genre->isEditable());
    EXPECT_TRUE(w.v2Genre->isEditable());
    // The gain list runs from +24 down to -24 in steps of one: 49 items, with "0" at index 24.
    ASSERT_EQ(w.Gain->count(), 49);
    EXPECT_EQ(w.Gain->itemText(0), "+24");
    EXPECT_EQ(w.Gain->itemText(24), "0");
    EXPECT_EQ(w.Gain->itemText(48), "-24");
    EXPECT_EQ(w.Intro->text(), "0:00");
    EXPECT_EQ(w.SaveBtn->text(), "Save");
    EXPECT_EQ(w.CloseBtn->text(), "Close");
    EXPECT_EQ(w.Artist->maxLength(), 60);
    EXPECT_EQ(w.Comment->maxLength(), 30);
    EXPECT_EQ(w.Year->maxLength(), 4);
    EXPECT_TRUE(w.FileName->isReadOnly());
    QStringList labels;
    // Labels are searched among all child labels, so the check holds wherever the layout puts
    // them.
    for (QLabel* l : w.findChildren<QLabel*>()) labels << l->text();
    for (const char* text :
         {"Artist", "Title",     "Album",           "Comment",       "Genre 1",
          "Year",   "Copyright", "Original Artist", "Composer",      "Encoded by",
          "Gain",   "Genre 2",   "(ID3v1 Genre)",   "(ID3v2 Genre)", "(Bold fields are valid in ID3v1)",
          "Time:",  "Duration:", "Played:",         "ID:",           "Intro:",
          "Outro:"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
}

// Every box and button lies inside the window, and no two of them overlap.
TEST(EditDataWindow, LayoutKeepsEveryControlApart) {
    TEditData w;
    w.show();
    // Showing and resizing the window first makes every geometry final before it is measured.
    w.adjustSize();
    const QList<QWidget*> controls = {
        w.FileName, w.Artist,   w.Title,     w.Album,     w.Comment,   w.Year,  w.v1Genre,
        w.v2Genre,  w.Composer, w.OrgArtist, w.Copyright, w.EncodedBy, w.Gain,  w.Intro,
        w.Outro,    w.SelBack,  w.SelForw,   w.SaveBtn,   w.CloseBtn,  w.Link1, w.Link2};
    QList<QRect> rects;
    for (QWidget* c : controls) {
        // Each control's origin is mapped into window coordinates, so controls inside nested
        // layouts are compared in one frame.
        const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
        EXPECT_TRUE(w.rect().contains(r)) << c->objectName().toStdString();
        EXPECT_GT(r.width(), 10) << c->objectName().toStdString();
        // Each control is checked only against the ones before it, so every pair is tested once.
        for (int i = 0; i < rects.size(); ++i)
            EXPECT_FALSE(rects[i].intersects(r))
                << c->objectName().toStdString() << " and " << controls[i]->objectName().toStdString();
        rects << r;
    }
}

TEST(EditDataWindow, KeyFilters) {
    TEditData w;
    struct Case {
        const char* name;
        QWidget* box;
        QString typed;
        QString expected;
    };
    const Case cases[] = {
        {"a semicolon in the artist", w.Artist, "AC;DC", "ACDC"},
        {"letters in the artist", w.Artist, "Abba 1", "Abba 1"},
        {"a semicolon in the second genre", w.v2Genre->lineEdit(), "Rock;Pop", "RockPop"},
        {"letters in the year", w.Year, "19x9a", "199"},
        {"a semicolon in the year", w.Year, "2;0", "20"},
        {"more than four digits in the year", w.Year, "200512", "2005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second genre's typing goes into its combo box's line edit, so that is where the text
        // is read.
        auto* edit = qobject_cast<QLineEdit*>(c.box);
        ASSERT_TRUE(edit);
        edit->clear();
        // Keys are typed as events so the box's filters see them; setting the text directly would
        // bypass the filters.
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.expected);
    }
    // Backspace still works in the year; Enter is never typed and presses no button.
    QTest::keyClick(w.Year, Qt::Key_Backspace);
    // The last case left "2005", so one backspace gives "200".
    EXPECT_EQ(w.Year->text(), "200");
    // Shown so that Enter could reach a default button; the window staying visible shows no button
    // closed it.
    w.show();
    QTest::keyClick(w.Artist, Qt::Key_Return);
    QTest::keyClick(w.Year, Qt::Key_Enter);
    EXPECT_TRUE(w.isVisible());
}

TEST(EditDataWindow, IntroTypedAsOverwrittenTime) {
    TEditData w;
    w.show();
    // Entering the box selects its first digit, the one the next key types over.
    Enter(w.Intro);
    EXPECT_EQ(w.Intro->selectionStart(), 0);
    EXPECT_EQ(w.Intro->selectedText(), "0");
    // Each digit replaces the selected character and the selection moves on, skipping the colon:
    // "3" gives "3:00", then "4" gives "3:40" with the last digit selected.
    QTest::keyClicks(w.Intro, "3a4");  // the letter is filtered out
    EXPECT_EQ(w.Intro->text(), "3:40");
    EXPECT_EQ(w.Intro->selectedText(), "0");  // the last seconds digit, waiting to be typed over
    QTest::keyClick(w.Intro, Qt::Key_5);
    // With the last digit typed the box is full, so "6" changes nothing.
    QTest::keyClick(w.Intro, Qt::Key_6);  // full: refused
    EXPECT_EQ(w.Intro->text(), "3:45");
    QTest::keyClick(w.Intro, Qt::Key_Left);
    QTest::keyClick(w.Intro, Qt::Key_Left);
    // Two Left keys from the last seconds digit go to the first seconds digit and then jump over
    // the colon onto the minutes digit.
    EXPECT_EQ(w.Intro->selectionStart(), 0);                  // over the colon
    QTest::keyClick(w.Intro, Qt::Key_Delete);                 // not let through
    QTest::keyClick(w.Intro, Qt::Key_7, Qt::KeypadModifier);  // keypad digits neither
    EXPECT_EQ(w.Intro->text(), "3:45");
    QTest::keyClick(w.Intro, Qt::Key_Right);
    // Right from the minutes digit skips the colon and selects the first seconds digit, at
    // position 2.
    EXPECT_EQ(w.Intro->selectionStart(), 2);
    EXPECT_EQ(w.Intro->selectedText(), "4");
    // A click on the colon selects the minutes digit.
    const int y = w.Intro->height() / 2;
    int colonX = 0;
    while (colonX < w.Intro->width() && w.Intro->cursorPositionAt(QPoint(colonX, y)) != 1) ++colonX;
    ASSERT_LT(colonX, w.Intro->width());
    QTest::mouseClick(w.Intro, Qt::LeftButton, {}, QPoint(colonX, y));
    EXPECT_EQ(w.Intro->selectionStart(), 0);
    EXPECT_EQ(w.Intro->selectedText(), "3");
    // The outro box works the same way.
    Enter(w.Outro);
    // The same overwriting gives "1:29" from three digits in the outro box.
    QTest::keyClicks(w.Outro, "129");
    EXPECT_EQ(w.Outro->text(), "1:29");
}

TEST(EditDataWindow, StepButtonsOverRowsThreeSevenNine) {
    zv::ScriptedDialogsGuard dialogs;
    const std::string dir = zvtest::MakeTempDir("window").toStdString();
    std::vector<std::map<std::string, std::string>> rows;
    // Ten rows whose files do not exist; only rows 3, 7 and 9 are marked, so stepping must skip
    // the unmarked rows.
    for (int r = 1; r <= 10; ++r)
        rows.push_back(Row(dir + "/missing" + std::to_string(r) + ".mp3", "A" + std::to_string(r)));
    TestLibrary lib(dir, rows);
    for (int r : {3, 7, 9}) lib.grid.SetSelectRow(r, true);
    FakeHost host;
    host.library = lib.library.get();
    TEditData w;
    w.Open(host);
    // Artist text, then enabled and switched-on state of the back button, then of the forward
    // button.
    auto state = [&] {
        return std::make_tuple(w.Artist->text().toStdString(), w.SelBack->isEnabled(), w.SelBack->ButtonOn(),
                               w.SelForw->isEnabled(), w.SelForw->ButtonOn());
    };
    EXPECT_EQ(state(), std::make_tuple(std::string("A3"), false, false, true, true));
    EXPECT_TRUE(w.IDLabel->isEnabled());
    EXPECT_EQ(w.PlayedTimes->text(), "5 time(s)");
    EXPECT_EQ(w.Title->selectedText(), "A3 title");  // focus and selection in the title
    QTest::mouseClick(w.SelForw, Qt::LeftButton);
    EXPECT_EQ(state(), std::make_tuple(std::string("A7"), true, true, true, true));
    // The forward button's image while switched on, compared later to show it is drawn differently
    // once switched off.
    const QImage forwardOn = w.SelForw->grab().toImage();
    QTest::mouseClick(w.SelForw, Qt::LeftButton);
    EXPECT_EQ(state(), std::make_tuple(std::string("A9"), true, true, false, false));
    EXPECT_NE(w.SelForw->grab().toImage(), forwardOn);  // drawn switched off
    QTest::mouseClick(w.SelBack, Qt::LeftButton);
    EXPECT_EQ(state(), std::make_tuple(std::string("A7"), true, true, true, true));
    // Stepping over rows whose files are missing raises no dialog.
    EXPECT_TRUE(dialogs->asked.empty());
    // Opened again without marks: the grid's current row, no stepping.
    lib.grid.DeSelectAll();
    lib.grid.SetRow(2);
    w.Open(host);
    // Without marks only the grid's current row is loaded and both step buttons are off.
    EXPECT_EQ(state(), std::make_tuple(std::string("A2"), false, false, false, false));
}

TEST(EditDataWindow, SaveWarnsOnceNamingTheFileAndWritesTheRow) {
    zv::ScriptedDialogsGuard dialogs;
    const std::string dir = zvtest::MakeTempDir("warn").toStdString();
    const std::string file = Plain(dir, "w.mp3");
    TestLibrary lib(dir, {Row(file, "Before")});
    FakeHost host;
    host.library = lib.library.get();
    TEditData w;
    w.Open(host);
    w.Artist->setText("After");
    // The file is removed after loading, so the load succeeded and only the tag write fails.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(file)));
    QTest::mouseClick(w.SaveBtn, Qt::LeftButton);
    // Exactly one dialog is raised, a warning, and the row is still written.
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].kind, zv::DialogRequest::Kind::Warning);
    EXPECT_EQ(dialogs->asked[0].text,
              QString::fromStdString("The tags could not be written to \"" + file + "\"."));
    EXPECT_EQ(lib.StoredCell(1, "Artist"), "After");
}

TEST(EditDataWindow, FolderModeAndClosing) {
    zv::ScriptedDialogsGuard dialogs;
    const std::string dir = zvtest::MakeTempDir("folder").toStdString();
    const std::string file = Plain(dir, "f.mp3");
    FakeHost host;
    host.libraryShown = false;
    host.selectedFile = file;
    TEditData w;
    w.Open(host);
    EXPECT_EQ(w.FileName->text().toStdString(), file);
    // In folder mode the library-only labels are disabled, the gain shows "0" and forward stepping
    // is off.
    EXPECT_FALSE(w.IDLabel->isEnabled());
    EXPECT_FALSE(w.TimeLabel->isEnabled());
    EXPECT_EQ(w.Gain->currentText(), "0");
    EXPECT_FALSE(w.SelForw->isEnabled());
    w.Composer->setText("Satie");
    w.SaveBtnClick();
    EXPECT_EQ(edtest::OtherReaderFrames(file)["TCOM"], "Satie");

    // Escape in a tag field: Cancel. Escape elsewhere does nothing; Close: OK.
    QTest::keyClick(w.SaveBtn, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.Album, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    w.Open(host);
    QTest::keyClick(w.Intro, Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    w.Open(host);
    QTest::mouseClick(w.CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs->asked.empty());
}

// The pop-up's entry: the editor modally, and afterwards no library row stays marked.
TEST(EditDataWindow, ShowTrackEditorUnmarksRowsAfterwards) {
    zv::ScriptedDialogsGuard dialogs;
    const std::string dir = zvtest::MakeTempDir("show").toStdString();
    TestLibrary lib(dir, {Row(dir + "/1.mp3", "One"), Row(dir + "/2.mp3", "Two")});
    lib.grid.SetSelectRow(1, true);
    lib.grid.SetSelectRow(2, true);
    FakeHost host;
    host.library = lib.library.get();
    TEditData w;
    QString shown;
    // Runs inside the modal loop: note what is shown, then Close.
    QMetaObject::invokeMethod(
        &w,
        [&] {
            shown = w.Artist->text();
            w.CloseBtnClick();
        },
        Qt::QueuedConnection);
    zv::ShowTrackEditor(&w, host);
    EXPECT_EQ(shown, "One");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // After the editor closes, no row of the grid stays marked.
    EXPECT_EQ(lib.grid.GetSelectRowCount(), 0);
    zv::ShowTrackEditor(nullptr, host);  // no editor: nothing happens
}

}  // namespace
