/*
 * Builds the main window's jingle row, a drop-down and a button, and puts a JingleHub behind it,
 * with the desk itself acting as the hub's host for cards, channel and deck state. The constructor
 * creates the hub, gives it the decks and fills the drop-down, so the list and the drop-down start
 * in step. LoadList and later edits refresh the drop-down through CreateJingleList. The button and
 * Return or Enter in the drop-down both call the hub's PlayJingleClick with the current row index
 * and text. Each jingle the hub opens gets its own window.
 */
#include "decks/ui/jingledesk.h"

#include <QHBoxLayout>
#include <QKeyEvent>

#include "decks/deckpair.h"
#include "decks/ui/jinglewindow.h"
#include "dialogs/dialogservice.h"
#include "settings/settingsmodel.h"

namespace zv {

JingleDesk::JingleDesk(SettingsModel& settings, DeckPair& decks, TickSource& ticks,
                       const TQVCXAudio::EngineFactory& engines, QWidget* parent)
    : QWidget(parent), settings_(settings), decks_(decks), ticks_(ticks), engines_(engines) {
    setObjectName(QStringLiteral("Jingles"));
    JingleList = new QComboBox(this);
    JingleList->setObjectName(QStringLiteral("JingleList"));
    JingleList->setMinimumContentsLength(18);
    // The filter routes key presses on the drop-down to eventFilter, which turns Return and Enter
    // into a play.
    JingleList->installEventFilter(this);
    PlayJingle = new QPushButton(QStringLiteral("Jingle"), this);
    PlayJingle->setObjectName(QStringLiteral("PlayJingle"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(JingleList, 1);
    row->addWidget(PlayJingle);
    connect(PlayJingle, &QPushButton::clicked, this, [this] { PlayJingleClick(); });

    // The cast selects the privately inherited host side of the desk, so the hub reads settings
    // and deck state through the private overrides below.
    hub_ = std::make_unique<JingleHub>(static_cast<JingleHost&>(*this), ticks_, engines_);
    hub_->SetDecks(&decks_);
    hub_->OnOpened = [this](JingleCore& core) {
        auto* window = new TJingleWindow(core, nullptr);
        // These windows have no parent and closing does not delete them; the window's own
        // CoreClosed hides and deletes it when its core finishes.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setWindowTitle(QStringLiteral("Jingle ") + QString::fromStdString(core.Title()));
        window->show();
    };
    CreateJingleList();
}

JingleDesk::~JingleDesk() {
    // Resetting in the destructor body ends the hub while the drop-down, the list and the host
    // overrides are all still intact.
    hub_.reset();  // the open windows close first
}

JingleLoadResult JingleDesk::LoadList(const QString& appDir) {
    const JingleLoadResult result = list_.Load(zv::JingleList::FilePath(appDir.toStdString()));
    // A non-empty message is shown as a warning, but the drop-down is refilled either way from
    // whatever the list holds after loading.
    if (!result.message.empty()) Dialogs::Warning(this, QString::fromStdString(result.message));
    CreateJingleList();
    return result;
}

void JingleDesk::CreateJingleList() {
    // Clearing first keeps repeated calls from adding rows twice; an empty list leaves the
    // drop-down empty.
    JingleList->clear();
    for (const std::string& description : list_.Descriptions())
        JingleList->addItem(QString::fromStdString(description));
}

void JingleDesk::PlayJingleClick() {
    // With an empty drop-down the index is -1 and the text is empty; both are passed on as they
    // are.
    hub_->PlayJingleClick(list_, JingleList->currentIndex(), JingleList->currentText().toStdString());
}

bool JingleDesk::LoadJingle(const std::string& file, int volume, const std::string& title) {
    // Automix entries go straight to the hub without touching the drop-down.
    return hub_->LoadJingle(true, file, volume, title);
}

bool JingleDesk::eventFilter(QObject* watched, QEvent* event) {
    if (watched == JingleList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PlayJingleClick();
            // Returning true consumes the key so the combo box does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int JingleDesk::JingleCardSetting() const {
    return settings_.Values().AudioOut.JinglePlayer;
}

int JingleDesk::DeckCard(int deck) const {
    // Any deck number other than 1 reads Player2's card.
    return deck == 1 ? settings_.Values().AudioOut.Player1 : settings_.Values().AudioOut.Player2;
}

bool JingleDesk::DeckPlaying(int deck) const {
    // Only a DeckPair state of exactly 1 counts as playing.
    return decks_.DeckState(deck) == 1;
}

int JingleDesk::JingleChannel() const {
    return settings_.Values().AudioOut.JinglePlayerStereo;
}

}  // namespace zv
