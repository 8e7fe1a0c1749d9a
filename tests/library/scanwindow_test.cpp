// The library maintenance window: the wizard, the rule editor and its file, and the scan, Update
// and Empty as the operator sees them (messages answered by script).
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "dialogs/scripteddialogs.h"
#include "library/ui/editdatabase.h"
#include "library/ui/scanprogressdisplay.h"
#include "scantestsupport.h"

using scantest::Put;
using scantest::TestLibrary;
using scantest::Tone;

namespace {

// Builds one scripted reply for ScriptedDialogsGuard; the tests give a path only with the Ok
// answers to the Browse file dialogs, where it names the file the operator picked.
zv::DialogResult Answer(zv::DialogAnswer a, const QString& path = {}) {
    zv::DialogResult r;
    r.answer = a;
    r.path = path;
    return r;
}

// Records what the window shows in the progress window; cancels when told.
struct FakeProgress : ScanProgressDisplay {
    // One heading per BeginProgress call, so a scan that finds files logs two: the search, then
    // the adding.
    QStringList headings;
    // One pair per ShowProgress call; CancelRequested compares the number of pairs with
    // cancelAfter.
    std::vector<std::pair<int, int>> counts;  // done, to do
    QStringList lines;
    // -1 never asks to cancel; a value of N asks once N progress reports have been logged.
    int cancelAfter = -1;
    // Set by BeginProgress and cleared by EndProgress, so a test that finds it false after a scan
    // knows the progress window was closed.
    bool shown = false;

    void BeginProgress(const QString& heading, const QString& line, int) override {
        headings << heading;
        lines << line;
        shown = true;
    }
    // The first argument is not kept; only the counts and the shown line are logged.
    void ShowProgress(int, const QString& line, int done, int toDo) override {
        counts.emplace_back(done, toDo);
        lines << line;
    }
    // With cancelAfter at 2, this is false after the first report (one pair logged) and true from
    // the second on.
    bool CancelRequested() const override {
        return cancelAfter >= 0 && static_cast<int>(counts.size()) >= cancelAfter;
    }
    // KeepAlive and ShowAgain do nothing here because the fake has no window to keep alive or
    // raise.
    void KeepAlive() override {}
    void ShowAgain() override {}
    void EndProgress() override { shown = false; }
};

class ScanWindowTest : public ::testing::Test {
  protected:
    // Each test gets fresh temporary folders: appDir, ending in a slash, holds the window's
    // data/struct.dat; root holds the MP3 tree; the library gets a folder of its own, so
    // TestLibrary sees it created new.
    void SetUp() override {
        appDir = zvtest::MakeTempDir("app") + "/";
        root = zvtest::MakeTempDir("tree");
        lib = std::make_unique<TestLibrary>(zvtest::MakeTempDir("lib"));
        w = std::make_unique<TEditDatabase>();
        // Setting the app folder is what reads the rules file, as the rule editor test shows with
        // a second window.
        w->SetAppDir(appDir);
        w->SetLibrary(&lib->db);
        // The fake is a fixture member, so what it logged is still there after SearchBtnClick
        // returns.
        w->SetScanInfo(&progress);
    }
    // Checks isHidden rather than isVisible: the window is never shown in these tests, so
    // isVisible would be false for every child widget.
    bool Shown(QWidget* widget) const { return !widget->isHidden(); }
    // Runs the wizard up to the search.
    void ToStep4(const QString& folder) {
        // Add opens step 1, and three Nexts reach step 4, leaving step 2's proposed ID and step
        // 3's empty rule edit as they are; the ASSERT only ends this helper, not the calling test.
        w->AddBtnClick();
        w->SetSelectedFolder(folder);
        w->NextBtnClick();
        w->NextBtnClick();
        w->NextBtnClick();
        ASSERT_EQ(w->Step(), 4);
    }

    QString appDir, root;
    std::unique_ptr<TestLibrary> lib;
    std::unique_ptr<TEditDatabase> w;
    FakeProgress progress;
};

TEST_F(ScanWindowTest, WizardStepsAndButtons) {
    EXPECT_EQ(w->Step(), 0);
    EXPECT_TRUE(Shown(w->Memo1));
    EXPECT_FALSE(Shown(w->AddBtns));

    w->AddBtnClick();
    EXPECT_EQ(w->Step(), 1);
    EXPECT_FALSE(Shown(w->Memo1));
    EXPECT_TRUE(Shown(w->AddStep1));
    EXPECT_TRUE(Shown(w->AddBtns));
    // While the wizard runs, Add, Update and Empty are all disabled.
    for (QPushButton* b : {w->AddBtn, w->UpdateBtn, w->EmptyBtn}) EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(w->BackBtn->isEnabled());
    EXPECT_TRUE(w->NextBtn->isEnabled());

    w->SetSelectedFolder(root + "/Club Classics of the Nineties Vol 2/");
    w->NextBtnClick();
    EXPECT_EQ(w->Step(), 2);
    EXPECT_TRUE(w->BackBtn->isEnabled());
    // The ID is the folder's last name cut to 22 characters: "Club Classics of the Nineties Vol 2"
    // becomes "Club Classics of the N", and the trailing slash does not yield an empty name.
    EXPECT_EQ(w->DirID->text(), "Club Classics of the N");  // the edit takes 22 characters

    w->Edit1->setText("left over");
    // Enter in the ID edit moves on like Next, and reaching step 3 clears the rule edit so text
    // left from before is not carried into a new rule.
    QTest::keyClick(w->DirID, Qt::Key_Return);  // Enter acts as Next
    EXPECT_EQ(w->Step(), 3);
    EXPECT_TRUE(w->Edit1->text().isEmpty());
    w->NextBtnClick();
    EXPECT_EQ(w->Step(), 4);
    // Step 4 is the last step, so Next is disabled there and enabled again after Back.
    EXPECT_FALSE(w->NextBtn->isEnabled());
    EXPECT_TRUE(Shown(w->AddStep4));

    w->BackBtnClick();
    EXPECT_EQ(w->Step(), 3);
    EXPECT_TRUE(w->NextBtn->isEnabled());
    w->BackBtnClick();
    w->BackBtnClick();
    EXPECT_EQ(w->Step(), 1);
    EXPECT_FALSE(w->BackBtn->isEnabled());

    // The root proposes no name: the ID stays as it was.
    w->DirID->setText("Kept");
    // "/" has no last folder name, so Next leaves the ID the operator typed.
    w->SetSelectedFolder("/");
    w->NextBtnClick();
    EXPECT_EQ(w->DirID->text(), "Kept");

    // Cancel leaves the wizard from any step and re-enables the three main buttons.
    w->CancelBtnClick();
    EXPECT_EQ(w->Step(), 0);
    EXPECT_TRUE(Shown(w->Memo1));
    EXPECT_FALSE(Shown(w->AddBtns));
    for (QPushButton* b : {w->AddBtn, w->UpdateBtn, w->EmptyBtn}) EXPECT_TRUE(b->isEnabled());
}

TEST_F(ScanWindowTest, RuleEditorAndTheRulesFile) {
    // Without data/struct.dat the window lists the five default rules.
    EXPECT_EQ(w->StructureItems().size(), 5);  // no file yet: the default rules

    w->Edit1->setText("Genre\\X\\Y.mp3");
    // Index 6 is "X" in "Genre\X\Y.mp3"; KeywordClick replaces the selection with keyword 1,
    // Artist, which turns the string into "Genre\Artist\Y.mp3", putting "Y" at index 13 for
    // keyword 2, Title.
    w->Edit1->setSelection(6, 1);  // "X"
    w->KeywordClick(1);
    w->Edit1->setSelection(13, 1);  // "Y"
    w->KeywordClick(2);
    EXPECT_EQ(w->Edit1->text(), "Genre\\Artist\\Title.mp3");
    // The rule is appended at the end of the list and the edit is cleared for the next one.
    w->AddStructBtnClick();
    EXPECT_TRUE(w->Edit1->text().isEmpty());
    ASSERT_EQ(w->StructureItems().size(), 6);
    EXPECT_EQ(w->StructureItems().last(), "Genre\\Artist\\Title.mp3");

    // Remove: nothing without a selection, else the selected rule.
    w->Structures->clearSelection();
    // With no selection and no current row, Remove has nothing to act on and the list keeps all
    // six rules.
    w->Structures->setCurrentRow(-1);
    w->RemoveBtnClick();
    EXPECT_EQ(w->StructureItems().size(), 6);
    w->Structures->setCurrentRow(0);
    w->RemoveBtnClick();
    EXPECT_EQ(w->StructureItems().size(), 5);
    EXPECT_EQ(w->StructureItems().first(), "Ignore\\Artist\\Title.mp3");

    // Browse: a file below the chosen folder gives its relative path with "\" between levels.
    w->SetSelectedFolder(root);
    {
        zv::ScriptedDialogsGuard script;
        // Answers are used in order: first a file below root, then one outside it; each request is
        // recorded in asked.
        script->answers.push_back(Answer(zv::DialogAnswer::Ok, root + "/Pop/Some Band/Hit.mp3"));
        script->answers.push_back(Answer(zv::DialogAnswer::Ok, "/elsewhere/Other.mp3"));
        w->BrowseBtnClick();
        // The root prefix and its slash are cut off and each "/" becomes "\", the separator the
        // rules use.
        EXPECT_EQ(w->Edit1->text(), "Pop\\Some Band\\Hit.mp3");
        w->BrowseBtnClick();  // outside the folder: nothing changes
        EXPECT_EQ(w->Edit1->text(), "Pop\\Some Band\\Hit.mp3");
        ASSERT_EQ(script->asked.size(), 2u);
        EXPECT_EQ(script->asked[0].kind, zv::DialogRequest::Kind::OpenFile);
        // The file dialog opens in the folder selected for the wizard.
        EXPECT_EQ(script->asked[0].folder, root);
    }

    // Close writes the list, one rule per CR LF line; a new window reads it back.
    const QStringList rules = w->StructureItems();
    // Close writes the rules to data/struct.dat under the app folder and returns to step 0.
    w->CloseBtnClick();
    EXPECT_EQ(w->Step(), 0);
    const std::string file = zvtest::ReadFile(appDir + "data/struct.dat");
    // 25 bytes: the 23 characters of the first rule plus CR and LF.
    EXPECT_EQ(file.substr(0, 25), "Ignore\\Artist\\Title.mp3\r\n");
    TEditDatabase again;
    again.SetAppDir(appDir);
    EXPECT_EQ(again.StructureItems(), rules);
}

TEST_F(ScanWindowTest, ScanWithWrongFilesSilencedAfterTheSecond) {
    Put(Tone(1000), root, "Pop/Good Artist - Good Title.mp3");
    for (int i = 0; i < 3; ++i)
        zvtest::WriteFile(root + QString("/Pop/bad%1.mp3").arg(i), std::string(3000, 'z'));
    ToStep4(root);
    w->DirID->setText("Crate");

    zv::ScriptedDialogsGuard script;
    // Only two answers are scripted: the Yes to the second refusal silences the third, so the
    // third dialog asked is the final summary.
    script->answers.push_back(Answer(zv::DialogAnswer::Ok));   // first wrong file
    script->answers.push_back(Answer(zv::DialogAnswer::Yes));  // second: skip the rest
    w->SearchBtnClick();

    ASSERT_EQ(script->asked.size(), 3u);
    EXPECT_EQ(script->asked[0].kind, zv::DialogRequest::Kind::Warning);
    EXPECT_EQ(script->asked[0].text,
              root +
                  "/Pop/bad0.mp3 is fully analysed but...\nprobably it's no MPeg file, "
                  "or it's damaged!\n\nIt won't be added to the database!");
    EXPECT_EQ(script->asked[1].kind, zv::DialogRequest::Kind::YesNo);
    EXPECT_TRUE(script->asked[1].text.startsWith(root + "/Pop/bad1.mp3 is fully analysed"));
    // The question ends with the window's public SkipWrongFilesText, so the test follows whatever
    // text that member holds.
    EXPECT_TRUE(script->asked[1].text.endsWith(w->SkipWrongFilesText));
    EXPECT_EQ(script->asked[2].kind, zv::DialogRequest::Kind::Information);
    EXPECT_EQ(script->asked[2].text,
              "Finished scanning of directory:\n\n" + root + "\n\nAdded: 1, already present: 0, refused: 3");

    const std::string good = (root + "/Pop/Good Artist - Good Title.mp3").toStdString();
    EXPECT_EQ(lib->Field(good, kColArtist), "Good Artist");
    // The ID column takes what was typed in the ID edit before the search.
    EXPECT_EQ(lib->Field(good, kColID), "Crate");
    // Row 0 is not a file row (RowOf starts at 1), so one added file gives two rows.
    EXPECT_EQ(lib->grid.RowCount(), 2);
    // The progress window: searching, then adding with the counts done and to do; then hidden.
    EXPECT_EQ(progress.headings, (QStringList{"Searching MP3's in:", "Adding in database:"}));
    // Four reports, one per file found, run from none done of 4 to 3 done with 1 left, so each is
    // made before that file is handled.
    ASSERT_EQ(progress.counts.size(), 4u);
    EXPECT_EQ(progress.counts.front(), std::make_pair(0, 4));
    EXPECT_EQ(progress.counts.back(), std::make_pair(3, 1));
    // Progress lines show the path relative to the scanned folder.
    EXPECT_TRUE(progress.lines.contains("Pop/bad2.mp3"));
    EXPECT_FALSE(progress.shown);
    // Back at step 1, rules longest first.
    EXPECT_EQ(w->Step(), 1);
    EXPECT_FALSE(w->BackBtn->isEnabled());
    // After the search the wizard goes back to step 1 with the rules sorted longest first.
    EXPECT_EQ(w->StructureItems().first(), "Ignore\\Ignore\\Artist - Title.mp3");
    EXPECT_EQ(w->StructureItems()[1], "Ignore\\Artist - Title.mp3");
}

TEST_F(ScanWindowTest, PlainScanEndsWithTheFolderOnlyAndAnEmptyFolderSaysNothing) {
    Put(Tone(1000), root, "a.mp3");
    ToStep4(root);
    {
        zv::ScriptedDialogsGuard script;
        w->SearchBtnClick();
        ASSERT_EQ(script->asked.size(), 1u);
        // With nothing refused, the summary names only the folder and has no counts line.
        EXPECT_EQ(script->asked[0].text, "Finished scanning of directory:\n\n" + root);
    }
    const QString empty = zvtest::MakeTempDir("nothing");
    ToStep4(empty);
    zv::ScriptedDialogsGuard script;
    w->SearchBtnClick();
    // An empty folder gives no dialog at all, yet the wizard still returns to step 1 and the
    // progress window is closed.
    EXPECT_TRUE(script->asked.empty());
    EXPECT_EQ(w->Step(), 1);
    EXPECT_FALSE(progress.shown);
}

TEST_F(ScanWindowTest, CancelKeepsWhatWasAddedAndSaysSo) {
    for (int i = 0; i < 4; ++i) Put(Tone(1000), root, "t" + std::to_string(i) + ".mp3");
    // Cancel is asked for from the second progress report on, so two of the four files get in.
    progress.cancelAfter = 2;
    ToStep4(root);
    zv::ScriptedDialogsGuard script;
    w->SearchBtnClick();
    // Two files plus row 0; the library file already holds t1.mp3, so what was added is saved
    // before the scan stops.
    EXPECT_EQ(lib->grid.RowCount(), 3);
    const std::string file = zvtest::ReadFile(QString::fromStdString(lib->grid.DataFile()));
    EXPECT_NE(file.find("t1.mp3"), std::string::npos);  // saved
    EXPECT_EQ(file.find("t2.mp3"), std::string::npos);
    ASSERT_EQ(script->asked.size(), 1u);
    // After a cancel, the summary still gives the counts of what was done.
    EXPECT_TRUE(script->asked[0].text.endsWith("Added: 2, already present: 0, refused: 0"));
}

TEST_F(ScanWindowTest, UpdateAndEmptyAsk) {
    const std::string gone = Put(Tone(1000, "Gone Artist", "Gone Title"), root, "gone.mp3");
    Put(Tone(1000, "Kept", "Song"), root, "kept.mp3");
    ToStep4(root);
    {
        zv::ScriptedDialogsGuard script;
        w->SearchBtnClick();
    }
    // Cancel leaves the wizard so Update and Empty can be clicked.
    w->CancelBtnClick();
    ASSERT_EQ(lib->grid.RowCount(), 3);
    // Deleting one file from disk gives Update a missing entry to ask about.
    QFile::remove(QString::fromStdString(gone));

    {
        zv::ScriptedDialogsGuard script;
        script->answers.push_back(Answer(zv::DialogAnswer::Yes));
        w->UpdateBtnClick();
        ASSERT_EQ(script->asked.size(), 2u);
        EXPECT_EQ(script->asked[0].kind, zv::DialogRequest::Kind::YesNo);
        EXPECT_EQ(script->asked[0].text,
                  "Gone Artist-Gone Title doesn't exist!\n\nDelete it from the database?");
        EXPECT_EQ(script->asked[0].caption, "File doesn't exists");
        EXPECT_EQ(script->asked[1].text, "Finished scanning of directory");
        EXPECT_EQ(script->asked[1].caption, "Finished scanning");
        EXPECT_EQ(progress.headings.last(), "Checking if files exist");
    }
    EXPECT_EQ(lib->RowOf(gone), -1);
    // The Yes removed the missing file's row, leaving row 0 and the kept file.
    EXPECT_EQ(lib->grid.RowCount(), 2);
    EXPECT_TRUE(w->UpdateBtn->isEnabled());

    {
        zv::ScriptedDialogsGuard script;
        // No leaves the library as it was.
        script->answers.push_back(Answer(zv::DialogAnswer::No));
        w->EmptyBtnClick();
        ASSERT_EQ(script->asked.size(), 1u);
        EXPECT_EQ(script->asked[0].kind, zv::DialogRequest::Kind::YesNo);
        EXPECT_EQ(script->asked[0].text, "Are you really sure to empty the database?");
        EXPECT_EQ(script->asked[0].caption, "Empty database?");
        // A translated caption is the one shown.
        w->EmptyCaption = "Leeg database?";
        EXPECT_EQ(lib->grid.RowCount(), 2);
        EXPECT_FALSE(lib->grid.Cells(kColFile, 1).empty());
    }
    {
        zv::ScriptedDialogsGuard script;
        script->answers.push_back(Answer(zv::DialogAnswer::Yes));
        w->EmptyBtnClick();
        ASSERT_EQ(script->asked.size(), 1u);
        EXPECT_EQ(script->asked[0].caption, "Leeg database?");
        EXPECT_EQ(lib->grid.RowCount(), 2);
        // Emptying keeps two rows but clears the file cell of row 1.
        EXPECT_TRUE(lib->grid.Cells(kColFile, 1).empty());
    }
    // The library file was emptied too.
    const std::string file = zvtest::ReadFile(QString::fromStdString(lib->grid.DataFile()));
    EXPECT_EQ(file.find("kept.mp3"), std::string::npos);
}

}  // namespace
