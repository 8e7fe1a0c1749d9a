/*
 * The Database dialog: a start page (Memo1, with the Add, Update, Empty and Analyse buttons) and a
 * four-step wizard for adding a folder (folder, ID name, structure rules, search). ShowStep
 * decides which panels are visible, and step_ tells Next and Back where they are. The structure
 * rules live in the Structures list. SetAppDir loads them from data/struct.dat, SearchBtnClick
 * copies them into the scanner and reads them back reordered, and Close writes them to the file.
 * Scanning, updating and emptying go through a TLibraryScanner that exists only after SetLibrary,
 * with a WindowObserver passing progress, refused files and delete questions to the operator.
 */
#include "library/ui/editdatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/appdir.h"
#include "dialogs/dialogservice.h"
#include "library/ui/scanprogressdisplay.h"

namespace {

QString FromUtf8(const std::string& s) {
    return QString::fromStdString(s);
}

// Indexed by the keyword menu's tags 1 to 4, so entry 0 is never shown.
const char* const kKeywordNames[] = {"", "Artist", "Title", "Genre", "Ignore"};

// Carries a running scan or update to the progress window and the operator.
class WindowObserver : public ScanObserver {
  public:
    // display_ may be null. Then no progress is shown and no cancel is possible, but the dialogs
    // still reach the operator.
    WindowObserver(TEditDatabase& window, ScanProgressDisplay* display) : w_(window), display_(display) {}

    void PhaseStarted(Phase phase, const std::string& line, int maximum) override {
        // Kept for Progress, which counts differently in each phase.
        maximum_ = maximum;
        phase_ = phase;
        if (!display_) return;
        // Only Searching and Adding have their own headings. Every other phase shows CheckingText.
        const QString heading = phase == Phase::Searching ? w_.SearchingText
                                : phase == Phase::Adding  ? w_.AddingText
                                                          : w_.CheckingText;
        display_->BeginProgress(heading, FromUtf8(line), maximum);
    }
    void Progress(int position, const std::string& line) override {
        if (!display_) return;
        // Adding counts files from 0; checking counts rows from 1.
        const int done = phase_ == Phase::Checking ? position - 1 : position;
        const int total = phase_ == Phase::Checking ? maximum_ : maximum_ + 1;
        display_->ShowProgress(position, FromUtf8(line), done, total - done);
    }
    bool WrongFile(const std::string& path) override {
        // Counted over the whole Scan or Update call, since each call builds its own observer.
        ++refusals_;
        const QString text =
            FromUtf8(path) + ' ' + QString(w_.WrongFileText).replace(QStringLiteral("%R"), "\n");
        bool goOn = true;
        // The first refused file gets only a warning, and the scan goes on.
        if (refusals_ == 1) {
            zv::Dialogs::Warning(&w_, text, w_.WrongFileCaption);
        } else {
            // From the second refused file on, the operator may silence the rest of this scan.
            goOn = !zv::Dialogs::YesNo(&w_, text + QStringLiteral("\n\n") + w_.SkipWrongFilesText,
                                       w_.WrongFileCaption);
            // Answering Yes returns false to the scanner and marks the scan as skipped, which
            // makes SearchBtnClick show the counts.
            skipped_ = !goOn;
        }
        // Brings the progress window back after the modal dialog.
        if (display_) display_->ShowAgain();
        return goOn;
    }
    // Without a progress window, a scan can never be cancelled.
    bool Cancelled() override { return display_ && display_->CancelRequested(); }
    void Waiting() override {
        if (display_) display_->KeepAlive();
    }
    bool ConfirmDelete(const std::string& artist, const std::string& title) override {
        // The question reads artist, '-', title, then MissingText. Yes confirms that this track is
        // deleted.
        return zv::Dialogs::YesNo(&w_, FromUtf8(artist) + '-' + FromUtf8(title) + w_.MissingText,
                                  w_.MissingCaption);
    }

    bool Skipped() const { return skipped_; }

  private:
    TEditDatabase& w_;
    ScanProgressDisplay* display_;
    Phase phase_ = Phase::Searching;
    int maximum_ = 0;
    int refusals_ = 0;
    bool skipped_ = false;
};

}  // namespace

TEditDatabase::TEditDatabase(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("EditDatabase"));
    setWindowTitle(QStringLiteral("Database"));
    setModal(true);

    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);
    auto* buttons = new QVBoxLayout;
    outer->addLayout(buttons);
    // With autoDefault off, no button becomes the dialog's default, so Enter presses none. Step 2
    // wires DirID's Enter to Next itself.
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    AddBtn = button("AddBtn", QStringLiteral("Add files"));
    UpdateBtn = button("UpdateBtn", QStringLiteral("Update database"));
    EmptyBtn = button("EmptyBtn", QStringLiteral("Empty database"));
    AnalyseBtn = button("AnalyseBtn", QStringLiteral("Analyse loudness"));
    CloseBtn = button("CloseBtn", QStringLiteral("Close"));
    buttons->addWidget(AddBtn);
    buttons->addWidget(UpdateBtn);
    buttons->addWidget(EmptyBtn);
    buttons->addWidget(AnalyseBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral(
        "Add files: choose a folder, give its tracks an ID name, check the structure rules that read "
        "artist and title from the folder and file names, and add every MP3 file of the folder and "
        "its subfolders that is not in the database yet.\n\n"
        "Update database: looks for tracks whose file is gone and asks whether to delete each one.\n\n"
        "Empty database: deletes every track from the database (the MP3 files stay on disk)."));
    left->addWidget(Memo1, 1);

    // Step 1: a place, then a folder below it; the path field shows (and takes) the choice.
    AddStep1 = new QWidget(this);
    AddStep1->setObjectName(QStringLiteral("AddStep1"));
    {
        auto* l = new QVBoxLayout(AddStep1);
        l->addWidget(new QLabel(QStringLiteral("Step 1: choose the folder to add"), AddStep1));
        DriveBox = new QComboBox(AddStep1);
        DriveBox->setObjectName(QStringLiteral("DriveBox"));
        DriveBox->addItem(QStringLiteral("/"), QStringLiteral("/"));
        DriveBox->addItem(QDir::homePath(), QDir::homePath());
        // Adds each valid, ready mounted volume that is not "/" and not yet listed. System mounts
        // under /proc, /sys, /dev and /run are skipped, but /run/media is kept.
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
            const QString root = volume.rootPath();
            if (!volume.isValid() || !volume.isReady() || root == "/" || DriveBox->findData(root) >= 0)
                continue;
            if (root.startsWith("/proc") || root.startsWith("/sys") || root.startsWith("/dev") ||
                (root.startsWith("/run") && !root.startsWith("/run/media")))
                continue;
            // Shows the display name with the root in brackets unless the two are equal. The item
            // data is always the root, which DriveBoxChange reads.
            DriveBox->addItem(volume.displayName() == root ? root : volume.displayName() + " (" + root + ')',
                              root);
        }
        dirModel_ = new QFileSystemModel(this);
        // Folders only, without "." and "..".
        dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
        dirModel_->setRootPath(QStringLiteral("/"));
        DirBox = new QTreeView(AddStep1);
        DirBox->setObjectName(QStringLiteral("DirBox"));
        DirBox->setModel(dirModel_);
        // Only the name column stays visible.
        for (int c = 1; c < dirModel_->columnCount(); ++c) DirBox->hideColumn(c);
        DirBox->header()->hide();
        DirPath = new QLineEdit(AddStep1);
        DirPath->setObjectName(QStringLiteral("DirPath"));
        l->addWidget(DriveBox);
        l->addWidget(DirBox, 1);
        l->addWidget(DirPath);
        connect(DriveBox, &QComboBox::currentIndexChanged, this, &TEditDatabase::DriveBoxChange);
        // currentChanged also fires on keyboard moves, so DirPath follows the cursor as well as
        // clicks.
        connect(DirBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &TEditDatabase::DirBoxChange);
    }
    // Step 2: the ID name.
    AddStep2 = new QWidget(this);
    AddStep2->setObjectName(QStringLiteral("AddStep2"));
    {
        auto* l = new QVBoxLayout(AddStep2);
        l->addWidget(
            new QLabel(QStringLiteral("Step 2: the ID name of the tracks of this folder"), AddStep2));
        DirID = new QLineEdit(AddStep2);
        DirID->setObjectName(QStringLiteral("DirID"));
        // An ID name is at most 22 characters, including one proposed by Next from the folder
        // name.
        DirID->setMaxLength(22);
        connect(DirID, &QLineEdit::returnPressed, this, &TEditDatabase::NextBtnClick);  // Enter acts as Next
        l->addWidget(DirID);
        l->addStretch(1);
    }
    // Step 3: the structure rules.
    AddStep3 = new QWidget(this);
    AddStep3->setObjectName(QStringLiteral("AddStep3"));
    {
        auto* l = new QGridLayout(AddStep3);
        l->addWidget(new QLabel(QStringLiteral("Step 3: structure rules for files whose tags name no artist"),
                                AddStep3),
                     0, 0, 1, 4);
        Edit1 = new QLineEdit(AddStep3);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        l->addWidget(Edit1, 1, 0, 1, 4);
        KeywordBtn = button("KeywordBtn", QStringLiteral("Keyword"));
        AddStructBtn = button("AddStructBtn", QStringLiteral("Add"));
        BrowseBtn = button("BrowseBtn", QStringLiteral("Browse"));
        RemoveBtn = button("RemoveBtn", QStringLiteral("Remove"));
        l->addWidget(KeywordBtn, 2, 0);
        l->addWidget(AddStructBtn, 2, 1);
        l->addWidget(BrowseBtn, 2, 2);
        l->addWidget(RemoveBtn, 2, 3);
        Structures = new QListWidget(AddStep3);
        Structures->setObjectName(QStringLiteral("Structures"));
        l->addWidget(Structures, 3, 0, 1, 4);
        Keywords = new QMenu(this);
        Keywords->setObjectName(QStringLiteral("Keywords"));
        // Tags 1 to 4 are the indices into kKeywordNames, which KeywordClick checks again.
        for (int tag = 1; tag <= 4; ++tag)
            Keywords->addAction(QString::fromLatin1(kKeywordNames[tag]), this,
                                [this, tag] { KeywordClick(tag); });
    }
    // Step 4: the search.
    AddStep4 = new QWidget(this);
    AddStep4->setObjectName(QStringLiteral("AddStep4"));
    {
        auto* l = new QVBoxLayout(AddStep4);
        l->addWidget(new QLabel(QStringLiteral("Step 4: search the folder and add its MP3 files"), AddStep4));
        SearchBtn = button("SearchBtn", QStringLiteral("Search && Add"));
        l->addWidget(SearchBtn);
        l->addStretch(1);
    }
    int stepNumber = 1;
    for (QWidget* s : {AddStep1, AddStep2, AddStep3, AddStep4}) {
        left->addWidget(s, 1);
        // Each step's heading (its only label) is named for the language file: Step1 to Step4.
        s->findChild<QLabel*>()->setObjectName(QStringLiteral("Step%1").arg(stepNumber++));
    }

    AddBtns = new QWidget(this);
    AddBtns->setObjectName(QStringLiteral("AddBtns"));
    {
        auto* l = new QHBoxLayout(AddBtns);
        l->setContentsMargins(0, 0, 0, 0);
        CancelBtn = button("CancelBtn", QStringLiteral("Close"));
        BackBtn = button("BackBtn", QStringLiteral("Back"));
        NextBtn = button("NextBtn", QStringLiteral("Next"));
        l->addWidget(CancelBtn);
        l->addStretch(1);
        l->addWidget(BackBtn);
        l->addWidget(NextBtn);
    }
    left->addWidget(AddBtns);

    connect(AddBtn, &QPushButton::clicked, this, &TEditDatabase::AddBtnClick);
    connect(UpdateBtn, &QPushButton::clicked, this, &TEditDatabase::UpdateBtnClick);
    connect(AnalyseBtn, &QPushButton::clicked, this, [this] {
        if (OnAnalyse) OnAnalyse();
    });
    connect(EmptyBtn, &QPushButton::clicked, this, &TEditDatabase::EmptyBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TEditDatabase::CloseBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TEditDatabase::CancelBtnClick);
    connect(BackBtn, &QPushButton::clicked, this, &TEditDatabase::BackBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TEditDatabase::NextBtnClick);
    connect(KeywordBtn, &QPushButton::clicked, this, &TEditDatabase::Button2Click);
    connect(AddStructBtn, &QPushButton::clicked, this, &TEditDatabase::AddStructBtnClick);
    connect(BrowseBtn, &QPushButton::clicked, this, &TEditDatabase::BrowseBtnClick);
    connect(RemoveBtn, &QPushButton::clicked, this, &TEditDatabase::RemoveBtnClick);
    connect(SearchBtn, &QPushButton::clicked, this, &TEditDatabase::SearchBtnClick);

    // Resized before the start page is shown. The home folder is entry 1, because entry 0 is "/".
    resize(640, 420);
    ShowStep(0);
    DriveBox->setCurrentIndex(1);  // start in the home folder
    // Also called directly. It only sets DirBox's root and DirPath, so running it again after the
    // signal changes nothing.
    DriveBoxChange(1);
    // Runs last: it resolves the application folder and fills Structures from its rule file.
    FormCreate();
}

TEditDatabase::~TEditDatabase() = default;

void TEditDatabase::FormCreate() {
    SetAppDir(zv::ResolveAppDir());
}

void TEditDatabase::SetAppDir(const QString& appDir) {
    appDir_ = appDir;
    // The trailing '/' lets StructFile and the data folder path be appended directly.
    if (!appDir_.endsWith('/')) appDir_ += '/';
    TStructureRules rules;
    // A fresh TStructureRules starts with the default rules, so an unreadable file shows
    // DefaultRules in the list.
    rules.LoadFromFile(StructFile().toStdString());  // a missing file leaves the default rules
    Structures->clear();
    for (const std::string& r : rules.Items()) Structures->addItem(FromUtf8(r));
}

QString TEditDatabase::StructFile() const {
    return appDir_ + QStringLiteral("data/struct.dat");
}

void TEditDatabase::SetLibrary(zv::SortGridCore* library, TLibraryScanner::SaveFn saveDatabase,
                               TLibraryScanner::CreateFn createDatabase) {
    // Any earlier scanner is dropped first. A null library leaves no scanner, and then Search,
    // Update and Empty do nothing.
    scanner_.reset();
    if (library)
        scanner_ =
            std::make_unique<TLibraryScanner>(*library, std::move(saveDatabase), std::move(createDatabase));
}

void TEditDatabase::SetLibrary(zv::LibraryDatabase* library) {
    scanner_.reset();
    if (library) scanner_ = std::make_unique<TLibraryScanner>(*library);
}

QStringList TEditDatabase::StructureItems() const {
    QStringList items;
    for (int i = 0; i < Structures->count(); ++i) items << Structures->item(i)->text();
    return items;
}

QString TEditDatabase::SelectedFolder() const {
    const QString typed = DirPath->text().trimmed();
    if (typed.isEmpty()) return {};
    // A relative entry resolves against the working directory, and cleanPath drops a trailing '/'
    // and resolves "..". For example, "/home/a/Music/" becomes "/home/a/Music". Blank text gives
    // an empty string.
    return QDir::cleanPath(QFileInfo(typed).absoluteFilePath());
}

void TEditDatabase::SetSelectedFolder(const QString& folder) {
    DirPath->setText(QDir::cleanPath(folder));
    // When the model has no index for the path, the tree keeps its cursor, but DirPath still shows
    // the text.
    const QModelIndex index = dirModel_->index(DirPath->text());
    if (index.isValid()) {
        DirBox->setCurrentIndex(index);
        DirBox->scrollTo(index);
    }
}

void TEditDatabase::DriveBoxChange(int index) {
    const QString root = DriveBox->itemData(index).toString();
    // The tree is rooted at the chosen place and DirPath shows it, until a folder pick in DirBox
    // overwrites it.
    DirBox->setRootIndex(dirModel_->index(root));
    DirPath->setText(root);
}

void TEditDatabase::DirBoxChange() {
    const QModelIndex index = DirBox->currentIndex();
    if (index.isValid()) DirPath->setText(dirModel_->filePath(index));
}

void TEditDatabase::ShowStep(int step) {
    // Step 0 is the start page and 1 to 4 are the wizard steps. Add, Update and Empty work only on
    // the start page, while Close and Analyse stay enabled throughout.
    step_ = step;
    Memo1->setVisible(step == 0);
    AddBtns->setVisible(step != 0);
    AddStep1->setVisible(step == 1);
    AddStep2->setVisible(step == 2);
    AddStep3->setVisible(step == 3);
    AddStep4->setVisible(step == 4);
    for (QPushButton* b : {AddBtn, UpdateBtn, EmptyBtn}) b->setEnabled(step == 0);
}

void TEditDatabase::AddBtnClick() {
    ShowStep(1);
    // Back is off on the first step, since there is nothing before it.
    BackBtn->setEnabled(false);
    NextBtn->setEnabled(true);
}

void TEditDatabase::CancelBtnClick() {
    ShowStep(0);
}

void TEditDatabase::CloseBtnClick() {
    TStructureRules rules;
    std::vector<std::string> items;
    // Saves the list in its current order, including any reordering by a scan. The data folder is
    // created first, and a failed save warns but still closes.
    for (const QString& r : StructureItems()) items.push_back(r.toStdString());
    rules.SetItems(std::move(items));
    QDir().mkpath(appDir_ + QStringLiteral("data"));
    if (!rules.SaveToFile(StructFile().toStdString())) zv::Dialogs::Warning(this, RulesNotSavedText);
    CancelBtnClick();
    accept();
}

void TEditDatabase::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the wizard like its Close button; a second Escape closes the window.
    if (event->key() == Qt::Key_Escape && step_ != 0) {
        CancelBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEditDatabase::reject() {
    // Used for the title-bar close and for Escape on the start page. It returns to the start page
    // first but does not save the rules; only Close saves them.
    CancelBtnClick();
    QDialog::reject();
}

void TEditDatabase::NextBtnClick() {
    BackBtn->setEnabled(true);
    switch (step_) {
        case 1: {
            // The folder's last part proposes the ID name; the root proposes nothing.
            const QString folder = SelectedFolder();
            // For "/home/a/Music", the last slash is followed by "Music", which becomes the ID
            // name. For "/", the slash is the last character, so DirID keeps its earlier text.
            const int slash = folder.lastIndexOf('/');
            if (slash >= 0 && slash < folder.size() - 1) DirID->setText(folder.mid(slash + 1));
            ShowStep(2);
            DirID->setFocus();
            break;
        }
        case 2:
            // Each entry into step 3 starts with an empty rule field.
            Edit1->clear();
            ShowStep(3);
            break;
        case 3:
            ShowStep(4);
            // Next is off on the last step; the search button there ends the wizard.
            NextBtn->setEnabled(false);
            SearchBtn->setFocus();
            break;
        default:
            break;
    }
}

void TEditDatabase::BackBtnClick() {
    NextBtn->setEnabled(true);
    switch (step_) {
        case 2:
            ShowStep(1);
            BackBtn->setEnabled(false);
            break;
        case 3:
            ShowStep(2);
            break;
        case 4:
            ShowStep(3);
            break;
        default:
            break;
    }
}

void TEditDatabase::BrowseBtnClick() {
    const QString folder = SelectedFolder();
    const QString file =
        zv::Dialogs::OpenFile(this, QString(), folder, QStringLiteral("MP3 file (*.mp3 *.MP3)"));
    if (file.isEmpty()) return;
    // For folder "/home/a/Music" and file "/home/a/Music/Rock/x.mp3", the rule field gets
    // "Rock\x.mp3". A file outside the folder is ignored. With no folder typed, the prefix is "/".
    const QString prefix = folder.endsWith('/') ? folder : folder + '/';
    if (!file.startsWith(prefix)) return;
    // Rules keep "\" between levels.
    Edit1->setText(file.mid(prefix.size()).replace('/', '\\'));
}

void TEditDatabase::Button2Click() {
    // Pops up just under the button, 2 pixels in from its left edge.
    Keywords->popup(KeywordBtn->mapToGlobal(QPoint(2, KeywordBtn->height())));
}

void TEditDatabase::KeywordClick(int tag) {
    if (tag < 1 || tag > 4) return;
    // Goes in at the cursor, replacing any selected text.
    Edit1->insert(QString::fromLatin1(kKeywordNames[tag]));  // replaces the selected text
}

void TEditDatabase::AddStructBtnClick() {
    // The text is appended as typed, at the end of the list.
    Structures->addItem(Edit1->text());
    Edit1->clear();
}

void TEditDatabase::RemoveBtnClick() {
    const int row = Structures->currentRow();
    // The current row is removed only when it is also selected.
    if (row >= 0 && Structures->currentItem() && Structures->currentItem()->isSelected())
        delete Structures->takeItem(row);
}

void TEditDatabase::RulesToScanner() {
    std::vector<std::string> items;
    for (const QString& r : StructureItems()) items.push_back(r.toStdString());
    // Replaces all of the scanner's rules with the list as shown.
    scanner_->Structures().SetItems(std::move(items));
}

void TEditDatabase::RulesFromScanner() {
    Structures->clear();
    for (const std::string& r : scanner_->Structures().Items()) Structures->addItem(FromUtf8(r));
}

void TEditDatabase::SearchBtnClick() {
    if (!scanner_) return;
    const QString folder = SelectedFolder();
    // Order matters: the rules and the ID name must reach the scanner before Scan runs, and the
    // rules are read back afterwards.
    RulesToScanner();
    scanner_->SetDirID(DirID->text().toStdString());
    WindowObserver observer(*this, scanInfo_);
    const ScanSummary summary = scanner_->Scan(folder.toStdString(), &observer);
    RulesFromScanner();  // the scan put them longest first
    if (scanInfo_) scanInfo_->EndProgress();
    // Nothing is reported when no file was found. The counts are added only when the operator
    // silenced refusals or cancelled.
    if (summary.found > 0) {
        if (!summary.saved) zv::Dialogs::Warning(this, NotSavedText);
        QString text = FinishedText + QStringLiteral(":\n\n") + folder;
        if (observer.Skipped() || summary.cancelled)
            text += QStringLiteral("\n\n") +
                    SummaryText.arg(summary.added).arg(summary.present).arg(summary.refused);
        zv::Dialogs::Information(this, text, FinishedCaption);
    }
    // Returns to step 1, so another folder can be added straight away.
    ShowStep(1);
    BackBtn->setEnabled(false);
    NextBtn->setEnabled(true);
}

void TEditDatabase::UpdateBtnClick() {
    if (!scanner_) return;
    // Disabled while the update runs, and enabled again after the final message, which is always
    // shown.
    UpdateBtn->setEnabled(false);
    WindowObserver observer(*this, scanInfo_);
    bool saved = true;
    scanner_->Update(&observer, &saved);
    if (scanInfo_) scanInfo_->EndProgress();
    if (!saved) zv::Dialogs::Warning(this, NotSavedText);
    zv::Dialogs::Information(this, FinishedText, FinishedCaption);
    UpdateBtn->setEnabled(true);
}

void TEditDatabase::EmptyBtnClick() {
    if (!scanner_) return;
    // Empties the library only after the operator answers Yes.
    if (zv::Dialogs::YesNo(this, EmptyText, EmptyCaption)) scanner_->Empty();
}
