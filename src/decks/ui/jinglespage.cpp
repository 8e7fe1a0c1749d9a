/*
 * Builds the options page that edits the jingle list owned by the JingleDesk. The table is
 * read-only with single-row selection; changes go through the file and description fields and the
 * Add and Remove buttons, which edit the list directly, after which Changed redraws both the table
 * and the main window's drop-down. Reset and Activate only redraw the table, and Write leaves
 * Settings untouched. Play builds a temporary JingleCore and window that exist only for the length
 * of the call and runs them through RunModal.
 */
#include "decks/ui/jinglespage.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>

#include "decks/jinglecore.h"
#include "decks/jinglelist.h"
#include "decks/ui/jingledesk.h"
#include "decks/ui/jinglewindow.h"
#include "dialogs/dialogservice.h"

namespace zv {

JinglesPage::JinglesPage(JingleDesk& desk, QWidget* parent)
    : OptionsPage(QStringLiteral("Jingles"), parent), desk_(desk) {
    setObjectName(QStringLiteral("JinglesPage"));
    JingleData = new QTableWidget(this);
    JingleData->setObjectName(QStringLiteral("JingleData"));
    JingleData->setColumnCount(2);
    JingleData->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Description")});
    // Cells cannot be edited in place, so every change has to pass through the list's Add and
    // Remove.
    JingleData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JingleData->setSelectionBehavior(QAbstractItemView::SelectRows);
    JingleData->setSelectionMode(QAbstractItemView::SingleSelection);
    JingleData->verticalHeader()->hide();
    JingleData->horizontalHeader()->setStretchLastSection(true);
    FileName = new QLineEdit(this);
    FileName->setObjectName(QStringLiteral("FileName"));
    Description = new QLineEdit(this);
    Description->setObjectName(QStringLiteral("Description"));
    // The field accepts no more characters than JingleList::kMaxDescription.
    Description->setMaxLength(JingleList::kMaxDescription);
    OpenFile = new QPushButton(QStringLiteral("..."), this);
    OpenFile->setObjectName(QStringLiteral("OpenFile"));
    AddJingleBtn = new QPushButton(QStringLiteral("Add"), this);
    AddJingleBtn->setObjectName(QStringLiteral("AddJingleBtn"));
    ClearBtn = new QPushButton(QStringLiteral("Clear"), this);
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    PlayJingleBtn = new QPushButton(QStringLiteral("Play"), this);
    PlayJingleBtn->setObjectName(QStringLiteral("PlayJingleBtn"));
    RemoveJingleBtn = new QPushButton(QStringLiteral("Remove"), this);
    RemoveJingleBtn->setObjectName(QStringLiteral("RemoveJingleBtn"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(JingleData, 0, 0, 1, 4);
    auto* fileTxt = new QLabel(QStringLiteral("File"), this);
    fileTxt->setObjectName(QStringLiteral("FileTxt"));
    grid->addWidget(fileTxt, 1, 0);
    grid->addWidget(FileName, 1, 1, 1, 2);
    grid->addWidget(OpenFile, 1, 3);
    auto* descriptionTxt = new QLabel(QStringLiteral("Description"), this);
    descriptionTxt->setObjectName(QStringLiteral("DescriptionTxt"));
    grid->addWidget(descriptionTxt, 2, 0);
    grid->addWidget(Description, 2, 1, 1, 3);
    grid->addWidget(AddJingleBtn, 3, 0);
    grid->addWidget(ClearBtn, 3, 1);
    grid->addWidget(PlayJingleBtn, 3, 2);
    grid->addWidget(RemoveJingleBtn, 3, 3);

    connect(OpenFile, &QPushButton::clicked, this, [this] { OpenFileClick(); });
    connect(AddJingleBtn, &QPushButton::clicked, this, [this] { AddJingleBtnClick(); });
    connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearBtnClick(); });
    connect(PlayJingleBtn, &QPushButton::clicked, this, [this] { PlayJingleBtnClick(); });
    connect(RemoveJingleBtn, &QPushButton::clicked, this, [this] { RemoveJingleBtnClick(); });
    // By default the preview runs the window's own modal loop, which the window's CoreClosed ends
    // with done once the preview finishes.
    RunModal = [](TJingleWindow& window) { window.exec(); };
    ShowList();
}

void JinglesPage::Reset(const Settings&) {
    ShowList();
}

void JinglesPage::Write(Settings&) const {}  // the list is saved as it changes

void JinglesPage::ShowList() {
    const JingleList& list = desk_.List();
    // Setting the row count first drops any trailing rows when the list has shrunk; the rows that
    // remain get fresh items.
    JingleData->setRowCount(list.RowCount());
    for (int i = 0; i < list.RowCount(); ++i) {
        JingleData->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(list.File(i))));
        JingleData->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(list.Description(i))));
    }
}

void JinglesPage::Changed() {
    ShowList();
    // Both views are refreshed after every change: the page's table and the desk's drop-down.
    desk_.CreateJingleList();
}

void JinglesPage::OpenFileClick() {
    const QString file =
        Dialogs::OpenFile(this, QStringLiteral("Open"), QFileInfo(FileName->text()).absolutePath(),
                          QStringLiteral("MPEG Layer 3 (*.mp3)"));
    // A cancelled dialog returns an empty name and leaves the field as it was.
    if (!file.isEmpty()) FileName->setText(file);
}

void JinglesPage::ClearBtnClick() {
    FileName->clear();
    Description->clear();
}

void JinglesPage::AddJingleBtnClick() {
    const QString file = FileName->text();
    // Add needs an existing regular file and a non-empty description; otherwise nothing happens
    // and the fields keep their text.
    if (file.isEmpty() || !QFileInfo(file).isFile() || Description->text().isEmpty()) return;
    const bool saved = desk_.List().Add(file.toStdString(), Description->text().toStdString());
    // The fields are cleared and the views refreshed whether or not the save worked; a failed save
    // is then reported with the list's LastError.
    ClearBtnClick();
    Changed();
    if (!saved)
        Dialogs::Warning(this, QStringLiteral("The jingle list could not be saved: %1")
                                   .arg(QString::fromStdString(desk_.List().LastError())));
}

void JinglesPage::RemoveJingleBtnClick() {
    // Row is 1-based: with no selection currentRow is -1, so row is 0 and the method returns.
    // Selecting the third table row gives currentRow 2 and row 3, so Description(2) is read and
    // Remove(3) is called.
    const int row = JingleData->currentRow() + 1;
    JingleList& list = desk_.List();
    // A selected row whose file name is empty is left alone as well.
    if (row < 1 || list.File(row - 1).empty()) return;
    QString text = DelJingleText;
    const int at = text.indexOf(QStringLiteral("%j"));
    // Only the first "%j" is replaced; if the text has none, it is shown unchanged.
    if (at >= 0) text.replace(at, 2, QString::fromStdString(list.Description(row - 1)));
    // Declining leaves the list untouched and skips the refresh.
    if (!Dialogs::YesNo(this, text, DelJingleTitl)) return;
    const bool saved = list.Remove(row);
    Changed();
    if (!saved)
        Dialogs::Warning(this, QStringLiteral("The jingle list could not be saved: %1")
                                   .arg(QString::fromStdString(list.LastError())));
}

void JinglesPage::PlayJingleBtnClick() {
    const QString file = FileName->text();
    // The preview needs only an existing file; an empty description gives an empty title.
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    const std::string title = Description->text().toStdString();
    // The core has its own player built from the desk's engine factory and ticks. Because the
    // window is declared after the core, it is destroyed first, which meets the window's rule that
    // its core must outlive it.
    JingleCore core(std::make_unique<TQVCXAudio>(nullptr, desk_.Engines(), &desk_.Ticks()), "Preview", title);
    TJingleWindow window(core, this);
    window.setWindowTitle(QStringLiteral("Preview ") + Description->text());
    // The preview plays at the rest volume on the desk's current card and channel; if Start fails,
    // the window is never shown and both locals are destroyed on return.
    if (!core.Start(desk_.JingleCard(), file.toStdString(), JingleCore::kRestVolume, desk_.JingleChannel()))
        return;
    // With the default exec this call blocks until the window's loop ends.
    RunModal(window);
}

}  // namespace zv
