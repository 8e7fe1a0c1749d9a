/*
 * Builds the program information dialog with three tabs: read-only help text, a black About page
 * whose credits label scrolls upward behind a picture, and a page of clickable link labels. A 100
 * ms timer moves the credits and runs only while the About tab is showing. A tab change or a new
 * show starts the timer, and leaving the tab or pressing Close stops it and puts the credits back
 * at their start. Link labels open through an event filter: a mouse release on one turns its
 * caption and tag into an address and passes it to the desktop.
 */
#include "app/proginfo.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The credits label's top at rest, in pixels on the About page. The picture covers 4 to 154 and
// the caption 154 to 174, so the credits start 16 px below the caption.
constexpr int kCreditsStart = 190;

const char* kHelpText =
    "Mouse\n"
    "  Playlist: double click opens an entry in the free deck; drag entries to move them;\n"
    "  right click for the playlist menu (remove, don't play, clear marks, track info).\n"
    "  Library: double click or Enter adds the selected tracks to the playlist; drag tracks\n"
    "  to the playlist or onto a deck; click a column title to sort, again to reverse.\n"
    "\n"
    "Keys\n"
    "  F1-F12 as shown on the buttons. Deck keys (changeable in Options, Shortcuts):\n"
    "  P play/pause, S stop, T set cue, C cue, keypad 6/4 cue search forward/back,\n"
    "  keypad 8/2 pitch up/down, keypad 0 pitch zero, keypad +/- pitch bend.\n"
    "  Click a deck first to choose which deck the keys drive; with Alt the keys work\n"
    "  while the main or the crossfader window is active.\n"
    "\n"
    "Automix\n"
    "  The next playlist entry starts in the other deck the segue time before the end.\n"
    "  A track shorter than twice the automix seconds plus 2 seconds is played in a\n"
    "  pop-up window, like a jingle.\n";

const char* kCredits =
    "ZELVARON\n\n"
    "Two decks, automix, jingles\n"
    "and a library for every night.\n\n"
    "Built with\n"
    "Qt\nlibmpg123\nPortAudio\nlibsamplerate\nTagLib\n\n"
    "Thanks to every DJ\nwho tried it first.\n";
}  // namespace

TProgInfo::TProgInfo(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ProgInfo"));
    setWindowTitle(QStringLiteral("Program information"));
    auto* layout = new QVBoxLayout(this);
    Tabs = new QTabWidget(this);
    layout->addWidget(Tabs);
    Button1 = new QPushButton(QStringLiteral("Close"), this);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, &TProgInfo::Button1Click);

    Controls = new QWidget(Tabs);
    auto* c = new QVBoxLayout(Controls);
    Memo2 = new QPlainTextEdit(QString::fromUtf8(kHelpText), Controls);
    Memo2->setReadOnly(true);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c->addWidget(Memo2);
    Tabs->addTab(Controls, QStringLiteral("Controls"));

    About = new QWidget(Tabs);
    About->setAutoFillBackground(true);
    QPalette black = About->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    About->setPalette(black);
    About->setMinimumSize(380, 360);
    Memo1 = new QLabel(QString::fromUtf8(kCredits), About);
    Memo1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The height of 340 decides when Timer1Timer wraps the scroll back to the top.
    Memo1->setGeometry(10, kCreditsStart, 361, 340);
    Image1 = new QLabel(About);
    Image1->setGeometry(10, 4, 361, 150);
    Image1->setAlignment(Qt::AlignCenter);
    // The picture and the caption fill their own black background, so the credits scrolling
    // underneath them stay hidden.
    Image1->setAutoFillBackground(true);
    Image1->setPalette(black);
    Label1 = new QLabel(About);
    Label1->setGeometry(10, 154, 361, 20);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setPalette(black);
    Tabs->addTab(About, QStringLiteral("About"));

    WWW = new QWidget(Tabs);
    auto* w = new QFormLayout(WWW);
    // The tag picks the prefix LinkAddress adds: 0 for a web address, 1 for a mail address.
    Zelvaron = MakeLink("Zelvaron", "zelvaron.example.org", 0);
    EMail = MakeLink("EMail", "djs@zelvaron.example.org", 1);
    Label5 = MakeLink("Label5", "djs@zelvaron.example.org?subject=Hello", 1);
    Label4 = MakeLink("Label4", "zelvaron.example.org/forum", 0);
    Mailing = MakeLink("Mailing", "zelvaron.example.org/list", 0);
    AudioXL = MakeLink("AudioXL", "taglib.org", 0);
    Terratec = MakeLink("Terratec", "www.alsa-project.org", 0);
    ID3 = MakeLink("ID3", "id3.org", 0);
    XAudio = MakeLink("XAudio", "www.mpg123.de", 0);
    w->addRow(QStringLiteral("Home page:"), Zelvaron);
    w->addRow(QStringLiteral("Mail:"), EMail);
    w->addRow(QStringLiteral("Tell us what you think:"), Label5);
    w->addRow(QStringLiteral("Message board:"), Label4);
    w->addRow(QStringLiteral("Mailing list:"), Mailing);
    w->addRow(QStringLiteral("Tag library:"), AudioXL);
    w->addRow(QStringLiteral("Sound cards:"), Terratec);
    w->addRow(QStringLiteral("ID3 tags:"), ID3);
    w->addRow(QStringLiteral("MPEG decoder:"), XAudio);
    Tabs->addTab(WWW, QStringLiteral("WWW"));

    // One tick moves the credits up 1 px, which is 10 px per second.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TProgInfo::Timer1Timer);
    // Leaving the About tab also resets the credits, so a later visit starts from the top.
    connect(Tabs, &QTabWidget::currentChanged, this, [this] {
        if (Tabs->currentWidget() == About)
            AboutShow();
        else
            AboutHide();
    });
}

// The label is parented to WWW, so that page must exist before this is called. The tag is stored
// as a dynamic property, and GoToURL reads it back.
QLabel* TProgInfo::MakeLink(const QString& name, const QString& caption, int tag) {
    auto* label = new QLabel(caption, WWW);
    label->setObjectName(name);
    label->setProperty("tag", tag);
    label->setCursor(Qt::PointingHandCursor);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(pal);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    label->installEventFilter(this);
    return label;
}

// Only the link labels have this filter installed. A release of any mouse button opens the link,
// and returning true swallows the event. Other events and objects go to the base class.
bool TProgInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            GoToURL(label);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TProgInfo::LinkAddress(const QString& caption, int tag) {
    if (caption.isEmpty()) return QString();
    if (tag == 0) return QStringLiteral("http://") + caption;
    if (tag == 1) return QStringLiteral("mailto:") + caption;
    return caption;
}

void TProgInfo::GoToURL(QLabel* sender) {
    const QString address = LinkAddress(sender->text(), sender->property("tag").toInt());
    if (!address.isEmpty()) QDesktopServices::openUrl(QUrl(address));
}

// currentChanged does not fire when the dialog reopens on the tab it had, so the scroll is
// restarted here.
void TProgInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (Tabs->currentWidget() == About) Timer1->start();
}

void TProgInfo::AboutShow() {
    Timer1->start();
}

void TProgInfo::AboutHide() {
    Timer1->stop();
    Memo1->move(Memo1->x(), kCreditsStart);
}

// Wraps once the label's bottom edge reaches y = 1. With the height of 340, the top goes from 190
// down to -339, which is 529 ticks or about 53 seconds, and then jumps back to 190.
void TProgInfo::Timer1Timer() {
    int top = Memo1->y() - 1;
    if (top <= 1 - Memo1->height()) top = kCreditsStart;
    Memo1->move(Memo1->x(), top);
    Image1->raise();  // the credits scroll up behind the picture
    Label1->raise();
}

// The timer is stopped before closing, so it does not run while the dialog is hidden.
void TProgInfo::Button1Click() {
    AboutHide();
    close();
}
