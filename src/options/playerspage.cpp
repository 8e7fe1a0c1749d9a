/*
 * Builds the Players page and keeps each player's output device index, card description and
 * channel in fields that only the operator's own box and bar changes alter. SetDevices fills the
 * four boxes from the sound system's list, Reset copies the stored settings into the fields and
 * into the switches and bars, and Activate shows the fields in the boxes and bars. Write stores
 * the fields, not what the boxes show. Every fill done by code runs with Loading set, so the
 * change handlers leave the fields alone. The pitch bar, the device boxes and the sound card link
 * report out through OnPitchChange, OnOutputChange and OnLink.
 */
#include "options/playerspage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "options/optionswidgets.h"

namespace zv {

namespace {

QSlider* Bar(QWidget* parent, const char* name, int min, int max) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(min, max);
    // A page step and a tick interval of 1 make each click and each tick one position of the small
    // ranges used here (0..2, 2..4 and 0..3).
    bar->setPageStep(1);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(1);
    return bar;
}

QCheckBox* Box(QWidget* parent, QLayout* layout, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}

// A label the language file captions by its name.
QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Item 0 of the pre-listen and jingle boxes says what their default means.
const char* const kFirstItem[4] = {nullptr, nullptr, "Of not active player", "Same as active player"};

}  // namespace

PlayersPage::PlayersPage(QWidget* parent) : OptionsPage(QStringLiteral("Players"), parent) {
    setObjectName(QStringLiteral("PlayersOpt"));
    auto* layout = new QVBoxLayout(this);
    auto* outputs = new QGridLayout;
    layout->addLayout(outputs);
    const char* boxNames[4] = {"OutputPlayer1", "OutputPlayer2", "OutputDataPlayer", "OutputJingles"};
    const char* barNames[4] = {"Stereo1", "Stereo2", "StereoData", "StereoJingle"};
    const QString captions[4] = {QStringLiteral("Left player"), QStringLiteral("Right player"),
                                 QStringLiteral("Pre-listen player"), QStringLiteral("Jingle player")};
    QComboBox** boxes[4] = {&OutputPlayer1, &OutputPlayer2, &OutputDataPlayer, &OutputJingles};
    QSlider** bars[4] = {&Stereo1, &Stereo2, &StereoData, &StereoJingle};
    const char* captionNames[4] = {"LeftPlayer", "RightPlayer", "ListenPlayer", "JinglePlayer"};
    // Row 0 labels the two ends and the middle of the channel bars below it, which span columns 2
    // to 4.
    outputs->addWidget(Label(this, "Left", QStringLiteral("Left")), 0, 2);
    outputs->addWidget(new QLabel(QStringLiteral("Stereo"), this), 0, 3, Qt::AlignHCenter);
    outputs->addWidget(Label(this, "Right", QStringLiteral("Right")), 0, 4, Qt::AlignRight);
    for (int i = 0; i < 4; ++i) {
        outputs->addWidget(Label(this, captionNames[i], captions[i]), i + 1, 0);
        *boxes[i] = new QComboBox(this);
        (*boxes[i])->setObjectName(QString::fromLatin1(boxNames[i]));
        (*boxes[i])->setMinimumContentsLength(24);
        outputs->addWidget(*boxes[i], i + 1, 1);
        *bars[i] = Bar(this, barNames[i], 0, 2);
        // A channel bar runs 0 left, 1 stereo, 2 right, the values the Channel fields hold.
        outputs->addWidget(*bars[i], i + 1, 2, 1, 3);
        // Only the operator's choice counts: filling the box or showing the default in place of
        // a card that is away changes nothing.
        connect(*boxes[i], &QComboBox::activated, this, [this, i] { OutputChange(i); });
        // A change to any bar rereads all four bars into the fields.
        connect(*bars[i], &QSlider::valueChanged, this, &PlayersPage::StereoChange);
    }

    auto* switches = new QHBoxLayout;
    layout->addLayout(switches);
    auto* deck = new QVBoxLayout;
    switches->addLayout(deck);
    GainChangeable = Box(this, deck, "GainChangeable", QStringLiteral("Gain is changeable"));
    Milliseconds = Box(this, deck, "Milliseconds", QStringLiteral("Show Milliseconds"));
    CueVisible = Box(this, deck, "CueVisible", QStringLiteral("Cue visible at startup"));
    JingleEnabled = Box(this, deck, "JingleEnabled", QStringLiteral("Enable Jingle feature"));
    InOutroEnabled = Box(this, deck, "InOutroEnabled", QStringLiteral("Show intro && outro"));

    auto* bars2 = new QVBoxLayout;
    switches->addLayout(bars2);
    auto* priority = new QGroupBox(QStringLiteral("Priority"), this);
    priority->setObjectName(QStringLiteral("Priority"));
    auto* pl = new QGridLayout(priority);
    // Priority runs from 2 to 4 under the Normal, High and Highest labels; it shows 3 until Reset
    // sets the stored value.
    PriorityBar = Bar(priority, "PriorityBar", 2, 4);
    PriorityBar->setValue(3);
    pl->addWidget(PriorityBar, 0, 0, 1, 3);
    pl->addWidget(Label(priority, "Normal", QStringLiteral("Normal")), 1, 0);
    pl->addWidget(Label(priority, "High", QStringLiteral("High")), 1, 1, Qt::AlignHCenter);
    pl->addWidget(Label(priority, "Highest", QStringLiteral("Highest")), 1, 2, Qt::AlignRight);
    bars2->addWidget(priority);
    auto* pitch = new QGroupBox(QStringLiteral("Pitch"), this);
    auto* ptl = new QVBoxLayout(pitch);
    // Positions 0 to 3 match the captions 5% to 40%, the half ranges of 50 to 400 around 1000 that
    // PitchHalfRange gives.
    PitchBar = Bar(pitch, "PitchBar", 0, 3);
    PitchBar->setValue(2);
    ptl->addWidget(PitchBar);
    ptl->addWidget(new QLabel(QStringLiteral("5%      10%     20%     40%"), pitch));
    bars2->addWidget(pitch);
    CardLink = new QLabel(QStringLiteral("<a href=\"#\">Sound cards</a>"), this);
    CardLink->setObjectName(QStringLiteral("CardLink"));
    bars2->addWidget(CardLink);
    layout->addStretch();

    connect(PitchBar, &QSlider::valueChanged, this, [this] {
        if (OnPitchChange) OnPitchChange();
    });
    connect(CardLink, &QLabel::linkActivated, this, [this] {
        if (OnLink) OnLink(3);
    });
    // With no devices yet, the boxes stay empty and show no current item.
    SetDevices({});
}

QComboBox* PlayersPage::OutputBox(int player) const {
    QComboBox* const boxes[4] = {OutputPlayer1, OutputPlayer2, OutputDataPlayer, OutputJingles};
    // player is 0 to 3, in the order left deck, right deck, pre-listen, jingles.
    return boxes[player];
}

QSlider* PlayersPage::StereoBar(int player) const {
    QSlider* const bars[4] = {Stereo1, Stereo2, StereoData, StereoJingle};
    return bars[player];
}

void PlayersPage::SetDevices(const QStringList& devices) {
    devices_ = devices;
    // The previous Loading is restored rather than cleared, so a call made while the dialog is
    // already filling keeps the handlers off.
    const bool wasLoading = Loading;
    Loading = true;
    for (int i = 0; i < 4; ++i) {
        QComboBox* box = OutputBox(i);
        // Clearing drops each box's selection, which is why Activate puts the fields back after
        // the fill.
        box->clear();
        for (int d = 0; d < devices.size(); ++d)
            box->addItem(d == 0 && kFirstItem[i] ? QString::fromLatin1(kFirstItem[i]) : devices[d]);
    }
    Loading = wasLoading;
    Activate();
}

void PlayersPage::Reset(const Settings& settings) {
    const AudioOutSettings& a = settings.AudioOut;
    // Here only the fields take the device, card and channel values; the Activate call at the end
    // shows them.
    const int devices[4] = {a.Player1, a.Player2, a.DataPlayer, a.JinglePlayer};
    const QString cards[4] = {a.Player1Card, a.Player2Card, a.DataPlayerCard, a.JinglePlayerCard};
    const int channels[4] = {a.Player1Stereo, a.Player2Stereo, a.DataPlayerStereo, a.JinglePlayerStereo};
    for (int i = 0; i < 4; ++i) {
        Device[i] = devices[i];
        Card[i] = cards[i];
        Channel[i] = channels[i];
    }
    // QSlider clamps a stored value outside a bar's range to the nearest end.
    PriorityBar->setValue(a.Priority);
    PitchBar->setValue(a.Pitch);
    SetCheck(GainChangeable, a.Gain);
    SetCheck(Milliseconds, a.Fractions);
    SetCheck(CueVisible, a.CueVisible);
    SetCheck(JingleEnabled, a.Jingles);
    SetCheck(InOutroEnabled, a.InOutro);
    Activate();
}

void PlayersPage::Write(Settings& settings) const {
    AudioOutSettings& a = settings.AudioOut;
    // The fields are written, not the boxes, so a card that is away keeps its stored index and
    // description.
    int* devices[4] = {&a.Player1, &a.Player2, &a.DataPlayer, &a.JinglePlayer};
    QString* cards[4] = {&a.Player1Card, &a.Player2Card, &a.DataPlayerCard, &a.JinglePlayerCard};
    int* channels[4] = {&a.Player1Stereo, &a.Player2Stereo, &a.DataPlayerStereo, &a.JinglePlayerStereo};
    for (int i = 0; i < 4; ++i) {
        *devices[i] = Device[i];
        *cards[i] = Card[i];
        *channels[i] = Channel[i];
    }
    a.Priority = PriorityBar->value();
    a.Pitch = PitchBar->value();
    a.Gain = CheckValue(GainChangeable);
    a.Fractions = CheckValue(Milliseconds);
    a.CueVisible = CheckValue(CueVisible);
    a.Jingles = CheckValue(JingleEnabled);
    a.InOutro = CheckValue(InOutroEnabled);
}

void PlayersPage::Activate() {
    const bool wasLoading = Loading;
    // Without Loading, setting the first bar would run StereoChange, which would copy the three
    // bars not yet set over their fields.
    Loading = true;
    for (int i = 0; i < 4; ++i) {
        StereoBar(i)->setValue(Channel[i]);
        // A card that is away shows as the default it is replaced by; the field keeps it.
        int shown = Device[i];
        if (!Card[i].isEmpty()) {
            // A card found under another number shows there; a card that is missing shows item 0,
            // while Device and Card stay as they are.
            const int found = devices_.indexOf(Card[i], 1);
            shown = found > 0 ? found : 0;
        } else if (shown >= devices_.size()) {
            shown = 0;
        }
        // An empty device list leaves the box with no current item.
        OutputBox(i)->setCurrentIndex(devices_.isEmpty() ? -1 : shown);
    }
    Loading = wasLoading;
}

void PlayersPage::OutputChange(int player) {
    if (Loading) return;
    const int index = OutputBox(player)->currentIndex();
    // -1 comes from a box that has no items.
    if (index < 0) return;
    Device[player] = index;
    // Choosing item 0 clears the card, so only the index counts afterwards; any other item stores
    // its text from the device list, not the box caption.
    Card[player] = index == 0 ? QString() : devices_.value(index);
    if (OnOutputChange) OnOutputChange();
}

void PlayersPage::StereoChange() {
    if (Loading) return;
    // All four channels are reread, since one handler serves every bar.
    for (int i = 0; i < 4; ++i) Channel[i] = StereoBar(i)->value();
}

}  // namespace zv
