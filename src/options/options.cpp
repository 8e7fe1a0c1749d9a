/*
 * Runs the options dialog over a tab widget of pages, the settings model's stored values and an
 * optional host that reaches the main window, the library grid and the players. ResetClick reads
 * stored values into every page and sends the equalizer, pitch and output choices again. OKClick
 * writes every page back, saves, applies through SetState and hides the dialog, while Cancel and
 * closing reset and hide. Output devices come from a player as a count and then one report per
 * device. They are gathered into devices_ before SetOutput resolves each player's card. Every host
 * call is skipped while no host is set.
 */
#include "options/options.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "audio/qvcxaudio.h"
#include "dialogs/dialogservice.h"
#include "options/optionslogic.h"

namespace {
// Tab order by title. A title not in this list ranks after all of these.
const char* const kPageOrder[] = {"General",   "Players", "Database", "Security",
                                  "Equalizer", "Jingles", "Shortcuts"};

// Returns the title's place in kPageOrder, such as 1 for "Players", or 7, the list's length, for
// any other title.
int PageRank(const QString& title) {
    int rank = 0;
    for (const char* t : kPageOrder) {
        if (title == QLatin1String(t)) return rank;
        ++rank;
    }
    return rank;
}

// The library columns the options show and hide, with their widths when shown.
constexpr int kColumnWidths[8] = {36, 64, 80, 37, 64, 80, 50, 50};
}  // namespace

// The dialog keeps a reference to the settings model, so the model must outlive it. Pages are made
// with no parent, and insertTab in AddPage gives them to the tab widget.
TOptions::TOptions(zv::SettingsModel& settings, const QString& appDir, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      settings_(settings),
      appDir_(appDir) {
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Options"));
    const char* titles[8] = {"Time", "Album", "Comment", "Year", "ID", "Played times", "Intro", "Outro"};
    for (int i = 0; i < 8; ++i) ColumnTitle[i] = QString::fromLatin1(titles[i]);
    CardMissing = QStringLiteral(
        "The sound card \"%1\" is not there. The system's default output plays in its place until it is "
        "back.");
    SaveFailed = QStringLiteral("The settings could not be written: %1");

    auto* layout = new QVBoxLayout(this);
    // SetFixedSize fixes the dialog to its layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    layout->addWidget(Pages);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &TOptions::OKClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOptions::CancelBtnClick);

    General = new zv::GeneralPage;
    General->OnFontChange = [this] { QVFontChange(); };
    General->OnLink = [this](int tag) { GoToURL(tag); };
    Players = new zv::PlayersPage;
    Players->OnOutputChange = [this] { SetOutput(); };
    Players->OnPitchChange = [this] { PitchBarChange(); };
    Players->OnLink = [this](int tag) { GoToURL(tag); };
    Database = new zv::DatabasePage;
    Security = new zv::SecurityPage;
    Security->OnChangePassword = [this] { ChangePassClick(); };
    Equalizer = new zv::EqualizerPage;
    // Each equalizer change goes straight to that deck's player. With no host, or no player for
    // the deck, it is dropped.
    Equalizer->OnLevels = [this](int deck, const zv::audio::XA_EqualizerInfo& levels) {
        TQVCXAudio* player = host_ ? host_->OptionsPlayer(deck) : nullptr;
        if (player) player->SetCodecEqualizer(&levels);
    };
    // The casts give the initializer list one element type. Security is a QPointer, so data()
    // supplies its raw pointer.
    for (zv::OptionsPage* page :
         {static_cast<zv::OptionsPage*>(General), static_cast<zv::OptionsPage*>(Players),
          static_cast<zv::OptionsPage*>(Database), static_cast<zv::OptionsPage*>(Security.data()),
          static_cast<zv::OptionsPage*>(Equalizer)})
        AddPage(page);
    // FormCreate fills the General page's lists once, here.
    FormCreate();
}

void TOptions::AddPage(zv::OptionsPage* page) {
    // An existing page with the same title is taken out and deleted later. Replacing the Security
    // page this way leaves the Security QPointer null.
    if (zv::OptionsPage* old = Page(page->Title())) {
        Pages->removeTab(Pages->indexOf(old));
        old->deleteLater();
    }
    // A new page goes after every tab of equal or lower rank. Adding "Database" to "General",
    // "Players", "Equalizer" (ranks 0, 1, 4) stops at index 2. Two unknown pages keep the order
    // they were added.
    int at = 0;
    while (at < Pages->count() &&
           PageRank(static_cast<zv::OptionsPage*>(Pages->widget(at))->Title()) <= PageRank(page->Title()))
        ++at;
    Pages->insertTab(at, page, page->Title());
}

zv::OptionsPage* TOptions::Page(const QString& title) const {
    for (int i = 0; i < Pages->count(); ++i) {
        // The static cast relies on every tab being an OptionsPage, as AddPage inserts them.
        auto* page = static_cast<zv::OptionsPage*>(Pages->widget(i));
        if (page->Title() == title) return page;
    }
    return nullptr;
}

void TOptions::FormCreate() {
    General->FillLists(appDir_);
}

void TOptions::ResetClick() {
    const zv::Settings& stored = settings_.Values();
    // The Players page's Loading flag is true only while stored values are read into the pages.
    Players->Loading = true;
    for (int i = 0; i < Pages->count(); ++i) static_cast<zv::OptionsPage*>(Pages->widget(i))->Reset(stored);
    Players->Loading = false;
    // The equalizers and the pitch range take effect as they are read.
    Equalizer->EqChange(Equalizer->EqLeft);
    Equalizer->EqChange(Equalizer->EqRight);
    // The pitch range and output device then follow the values just read, and SetState applies the
    // stored settings again.
    PitchBarChange();
    SetOutput();
    SetState();
}

void TOptions::OKClick() {
    zv::Settings& stored = settings_.Values();
    // Each page writes into the stored values in place before Save. A failed save only warns, and
    // the written values are still applied.
    for (int i = 0; i < Pages->count(); ++i) static_cast<zv::OptionsPage*>(Pages->widget(i))->Write(stored);
    QString error;
    if (!settings_.Save(&error)) zv::Dialogs::Warning(this, SaveFailed.arg(error));
    SetState();
    // Applied is emitted even when saving failed.
    emit Applied();
    hide();
}

void TOptions::CancelBtnClick() {
    // Reading the stored values back drops the edits. It also returns the players' equalizer,
    // pitch and output to the stored choices.
    ResetClick();
    hide();
}

// Escape and the close button reach reject, so they reset the pages like Cancel before hiding.
void TOptions::reject() {
    CancelBtnClick();
}

void TOptions::SetOutput() {
    if (!host_) return;
    // Three players take outputs here, matching Players->Device and Card indexes 0 to 2. Decks are
    // numbered from 1.
    for (int i = 0; i < 3; ++i) {
        TQVCXAudio* player = host_->OptionsPlayer(i + 1);
        if (!player) continue;
        // Until the device list is known, the stored device number is used as it stands and is
        // never reported missing.
        zv::OutputChoice choice{Players->Device[i], false};
        if (devicesKnown_) choice = zv::ResolveOutputDevice(Players->Device[i], Players->Card[i], devices_);
        if (choice.missing) {
            // A card with no stored name is named by its number, for example "number 2".
            const QString name = Players->Card[i].isEmpty()
                                     ? QStringLiteral("number %1").arg(Players->Device[i])
                                     : Players->Card[i];
            // Told once: the choice is kept and used again when the card is back.
            if (!warned_.contains(name)) {
                warned_.insert(name);
                zv::Dialogs::Warning(this, CardMissing.arg(name));
            }
        }
        // SetSoundCard is called only when the card differs, so repeated calls do not set an
        // unchanged card again.
        if (player->Soundcard() != static_cast<uint32_t>(choice.index)) player->SetSoundCard(choice.index);
    }
}

void TOptions::SetState() {
    const zv::Settings& stored = settings_.Values();
    // The Jingles tab shows only when AudioOut.Jingles is 1. With no such page, this step is
    // skipped.
    if (QWidget* jingles = Page(QStringLiteral("Jingles")))
        Pages->setTabVisible(Pages->indexOf(jingles), stored.AudioOut.Jingles == 1);
    if (!host_) return;
    host_->ApplySettings(stored, General->FontFamily());
    if (zv::SortGridCore* grid = host_->OptionsLibraryGrid()) {
        const zv::DatabaseSettings& d = stored.Database;
        // Intro and Outro both follow ShowInOutro. Only a value of exactly 1 shows a column, and a
        // shown column takes its width from kColumnWidths at the same index, for example Year at
        // 37.
        const int shown[8] = {d.ShowTime, d.ShowAlbum,   d.ShowComment, d.ShowYear,
                              d.ShowID,   d.ShowPlTimes, d.ShowInOutro, d.ShowInOutro};
        for (int i = 0; i < 8; ++i) zv::ShowColumn(*grid, shown[i] == 1, ColumnTitle[i], kColumnWidths[i]);
    }
    for (int deck = 1; deck <= 2; ++deck)
        if (TQVCXAudio* player = host_->OptionsPlayer(deck)) player->SetPriority(stored.AudioOut.Priority);
    // Listeners are told last, after the host, the grid and the players have the new values.
    settings_.NotifyChanged();
}

void TOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TOptions::FormActivate() {
    // Each page's Activate runs with Loading raised, as in ResetClick.
    Players->Loading = true;
    for (int i = 0; i < Pages->count(); ++i) static_cast<zv::OptionsPage*>(Pages->widget(i))->Activate();
    Players->Loading = false;
    // Cards come and go: the sound system is asked again each time the dialog opens.
    if (TQVCXAudio* player = host_ ? host_->OptionsPlayer(1) : nullptr) player->OutputModulesList();
}

// A wave-module count starts a new collection: pending_ is cleared and expected_ is set. A count
// of 0 or less keeps the last complete list.
void TOptions::OutputModuleInfo(int module, int count) {
    if (module != zv::audio::kModuleWave || count <= 0) return;
    pending_.clear();
    expected_ = count;
    received_ = 0;
}

void TOptions::OutputDeviceInfo(int module, int index, const QString& description) {
    // Reports outside an active collection, where expected_ is -1, or with an index outside the
    // count are ignored.
    if (module != zv::audio::kModuleWave || expected_ < 0 || index < 0 || index >= expected_) return;
    while (pending_.size() < expected_) pending_ << QString();
    pending_[index] = description;
    // The list is published after `count` accepted reports: with a count of 3, the third report
    // copies pending_ into devices_ and ends the collection.
    if (++received_ < expected_) return;
    devices_ = pending_;
    expected_ = -1;
    DevicesListed();
}

void TOptions::DevicesListed() {
    // From here on, SetOutput resolves cards against devices_ and can report a missing one.
    devicesKnown_ = true;
    Players->SetDevices(devices_);
    SetOutput();
}

void TOptions::PitchBarChange() {
    // The range is centred on 1000: a half range r of 80 gives 920 to 1080.
    const int r = zv::PitchHalfRange(Players->PitchBar->value());
    if (host_) host_->SetPitchRange(1000 - r, 1000 + r);
}

void TOptions::QVFontChange() {
    if (host_) host_->SetMainFont(General->FontFamily(), General->FontPoints());
}

void TOptions::FontSizeChange() {
    // A size change takes the same path as a font change, sending family and points together.
    QVFontChange();
}

void TOptions::ChangePassClick() {
    if (host_) host_->ShowChangePassword();
}

void TOptions::GoToURL(int tag) {
    if (host_) host_->OpenLink(tag);
}
