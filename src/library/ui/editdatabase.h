// The library maintenance window ("Database"): adds folders of MP3 files to the track library
// with a four-step wizard (folder, ID name, structure rules, search and add), checks that the
// library's files still exist, and empties the library.
//
// Wiring (the main window does it once, after creating the windows):
//   editDatabase->SetLibrary(form->Library.get());  // the main window's LibraryDatabase
//   editDatabase->SetScanInfo(scanInfo);            // the scan-progress window (TScanInfo);
//                                                   // without it no progress shows
// The window works on that library in place and never owns it. The scan itself is
// TLibraryScanner, the same code the command-line import runs. Every question and message goes
// through zv::Dialogs. UI thread only.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "library/libraryscanner.h"

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class QWidget;
class ScanProgressDisplay;

class TEditDatabase : public QDialog {
    Q_OBJECT
  public:
    explicit TEditDatabase(QWidget* parent = nullptr);
    ~TEditDatabase() override;

    // The library to work on (see the top of this file). Without it the three buttons do nothing.
    void SetLibrary(zv::LibraryDatabase* library);
    // Any grid of the library's columns, with the operations that save it and make it empty.
    void SetLibrary(zv::SortGridCore* library, TLibraryScanner::SaveFn saveDatabase,
                    TLibraryScanner::CreateFn createDatabase);
    void SetScanInfo(ScanProgressDisplay* scanInfo) { scanInfo_ = scanInfo; }
    // Where data/struct.dat lives; reads the rules from there (FormCreate does it with the AppDir).
    void SetAppDir(const QString& appDir);

    // The wizard: 0 idle, 1 to 4 the steps.
    int Step() const { return step_; }
    // The folder chosen in step 1 (no trailing '/'; "/" for the root).
    QString SelectedFolder() const;
    void SetSelectedFolder(const QString& folder);
    TLibraryScanner* Scanner() { return scanner_.get(); }
    // The rules as the list shows them.
    QStringList StructureItems() const;

    // Message texts; the language file may replace them.
    QString WrongFileCaption = QStringLiteral("Wrong file");
    QString WrongFileText = QStringLiteral(
        "is fully analysed but...\nprobably it's no MPeg file, or it's damaged!\n\nIt won't be added to the "
        "database!");
    QString SkipWrongFilesText = QStringLiteral("Skip this message for the next wrong files of this scan?");
    QString FinishedCaption = QStringLiteral("Finished scanning");
    QString FinishedText = QStringLiteral("Finished scanning of directory");
    QString EmptyCaption = QStringLiteral("Empty database?");
    QString EmptyText = QStringLiteral("Are you really sure to empty the database?");
    QString SearchingText = QStringLiteral("Searching MP3's in:");
    QString AddingText = QStringLiteral("Adding in database:");
    QString CheckingText = QStringLiteral("Checking if files exist");
    QString MissingCaption = QStringLiteral("File doesn't exists");
    QString MissingText = QStringLiteral(" doesn't exist!\n\nDelete it from the database?");
    QString NotSavedText = QStringLiteral("The database could not be saved!");
    QString RulesNotSavedText = QStringLiteral("The structure rules could not be saved!");
    QString SummaryText = QStringLiteral("Added: %1, already present: %2, refused: %3");

    // Controls (names as on the form).
    QPushButton* AddBtn;
    QPushButton* UpdateBtn;
    QPushButton* EmptyBtn;
    // "Analyse loudness": asks for the library's analysis (OnAnalyse; nothing without it).
    QPushButton* AnalyseBtn;
    std::function<void()> OnAnalyse;
    QPushButton* CloseBtn;
    QPlainTextEdit* Memo1;
    QWidget* AddStep1;
    QWidget* AddStep2;
    QWidget* AddStep3;
    QWidget* AddStep4;
    QWidget* AddBtns;
    QPushButton* CancelBtn;
    QPushButton* BackBtn;
    QPushButton* NextBtn;
    QComboBox* DriveBox;  // places: the root, the home folder, mounted volumes
    QTreeView* DirBox;    // the folders below the chosen place
    QLineEdit* DirPath;   // the chosen folder as text (typing a path chooses it)
    QLineEdit* DirID;
    QLineEdit* Edit1;
    QPushButton* KeywordBtn;
    QPushButton* AddStructBtn;
    QPushButton* BrowseBtn;
    QPushButton* RemoveBtn;
    QListWidget* Structures;
    QMenu* Keywords;
    QPushButton* SearchBtn;

    // Handlers.
    void AddBtnClick();
    void CancelBtnClick();
    void CloseBtnClick();
    void NextBtnClick();
    void BackBtnClick();
    void BrowseBtnClick();
    void Button2Click();
    void KeywordClick(int tag);
    void AddStructBtnClick();
    void RemoveBtnClick();
    void SearchBtnClick();
    void UpdateBtnClick();
    void EmptyBtnClick();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Closing the window by its title bar leaves the wizard, like Close (without saving the rules).
    void reject() override;

  private:
    void FormCreate();
    void ShowStep(int step);
    void DriveBoxChange(int index);
    void DirBoxChange();
    void RulesToScanner();
    void RulesFromScanner();
    QString StructFile() const;

    std::unique_ptr<TLibraryScanner> scanner_;
    ScanProgressDisplay* scanInfo_ = nullptr;
    QFileSystemModel* dirModel_;
    QString appDir_;
    int step_ = 0;
};
