/*
 * Builds the tag editor dialog's controls and layout, copies values between its boxes and
 * TrackFields, and routes every button and key to an EditDataCore made at each Open. Each action
 * follows one pattern. It reads the boxes with Boxes(), lets the core act on that copy, refreshes
 * the step buttons where it steps or activates, and calls ShowBoxes only when the core reports a
 * record loaded. Key handling is layered. An event filter on the text and combo boxes closes on
 * Escape and swallows some characters. The intro and outro boxes hand their keys to TimeEntry. The
 * dialog's own key handler keeps Escape and Enter from acting.
 */
#include "editor/ui/editdata.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/qvbutton.h"
#include "dialogs/dialogservice.h"
#include "editor/ui/timebox.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"

namespace {

// These are typing limits for the text boxes; SetBoxText may raise a box's limit to fit a longer
// loaded text.
constexpr int kTextLimit = 60;
constexpr int kCommentLimit = 30;
constexpr int kYearLimit = 4;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

// A box shows a loaded text whole even past its limit (a 1,000-character library text is not cut
// by showing it); typing never makes it longer than that.
void SetBoxText(QLineEdit* box, const std::string& text, int limit) {
    const QString value = Q(text);
    // The limit is raised before setText because a line edit cuts its text to its maximum length.
    // With limit 30, a 45-character comment sets the limit to 45, while a 10-character one leaves
    // it at 30.
    box->setMaxLength(std::max<int>(limit, static_cast<int>(value.size())));
    box->setText(value);
}

// The step buttons' arrow: a small filled triangle, grey when off and black when on.
QImage Arrow(bool back, bool on) {
    // The image is 16 by 16 with a transparent background. The back arrow's point is at the left
    // (x 4), the forward arrow's at the right (x 12).
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(0, 0, 0) : QColor(150, 150, 150));
    const QPolygonF tri = back ? QPolygonF({QPointF(11, 3), QPointF(11, 13), QPointF(4, 8)})
                               : QPolygonF({QPointF(5, 3), QPointF(5, 13), QPointF(12, 8)});
    p.drawPolygon(tri);
    return img;
}

// The credits picture: a record.
QImage Record() {
    // Drawn in layers on a transparent 32 by 32 image: a dark disc, two grey rings, a red centre
    // and a light spot.
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(16, 16), 15, 15);
    p.setPen(QColor(70, 70, 70));
    p.setBrush(Qt::NoBrush);
    for (qreal r : {12.0, 9.5}) p.drawEllipse(QPointF(16, 16), r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QPointF(16, 16), 5, 5);
    p.setBrush(QColor(240, 240, 240));
    p.drawEllipse(QPointF(16, 16), 1.2, 1.2);
    return img;
}

// Each entry holds the link target, then its caption. The labels' hrefs are "1" and "2", which
// GotoURL turns back into row indices.
const char* const kLinks[2][2] = {
    {"https://www.mpg123.de/", "MPEG decoding: mpg123"},
    {"https://taglib.org/", "Tags: TagLib"},
};

}  // namespace

TEditData::TEditData(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("EditData"));
    setWindowTitle(QStringLiteral("Track + ID3 tag editor"));
    setModal(true);
    // FormCreate fills the genre combos, so BuildControls must run first.
    BuildControls();
    FormCreate();
}

TEditData::~TEditData() = default;

void TEditData::BuildControls() {
    auto edit = [this](const char* name, int limit) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(limit);
        return e;
    };
    // The name box is read-only, and its large limit lets it show a long path whole.
    FileName = edit("FileName", 32767);
    FileName->setReadOnly(true);
    Artist = edit("Artist", kTextLimit);
    Title = edit("Title", kTextLimit);
    Album = edit("Album", kTextLimit);
    Comment = edit("Comment", kCommentLimit);
    Year = edit("Year", kYearLimit);
    Composer = edit("Composer", kTextLimit);
    OrgArtist = edit("OrgArtist", kTextLimit);
    Copyright = edit("Copyright", kTextLimit);
    EncodedBy = edit("EncodedBy", kTextLimit);
    v1Genre = new QComboBox(this);
    v1Genre->setObjectName(QStringLiteral("v1Genre"));
    v2Genre = new QComboBox(this);
    v2Genre->setObjectName(QStringLiteral("v2Genre"));
    // The combo is editable for free ID3v2 genre text. NoInsert keeps typed text out of the list,
    // so the list holds only the sorted ID3v1 names.
    v2Genre->setEditable(true);
    v2Genre->setInsertPolicy(QComboBox::NoInsert);
    Gain = new QComboBox(this);
    Gain->setObjectName(QStringLiteral("Gain"));
    for (const std::string& item : zv::GainItems()) Gain->addItem(Q(item));
    Intro = new zv::TimeBox(this);
    Intro->setObjectName(QStringLiteral("Intro"));
    Outro = new zv::TimeBox(this);
    Outro->setObjectName(QStringLiteral("Outro"));
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        if (name) l->setObjectName(QLatin1String(name));
        return l;
    };
    Time = label("Time", {});
    Duration = label("Duration", {});
    PlayedTimes = label("PlayedTimes", {});
    ID = label("ID", {});
    TimeLabel = label("TimeLabel", QStringLiteral("Time:"));
    DurationLabel = label("DurationLabel", QStringLiteral("Duration:"));
    PlayedLabel = label("PlayedLabel", QStringLiteral("Played:"));
    IDLabel = label("IDLabel", QStringLiteral("ID:"));
    SelBack = new zv::TQVButton(this);
    SelBack->setObjectName(QStringLiteral("SelBack"));
    SelForw = new zv::TQVButton(this);
    SelForw->setObjectName(QStringLiteral("SelForw"));
    // Each button gets an off glyph and an on glyph; ShowStepButtons later picks between them
    // through SetBtnState.
    for (auto* b : {SelBack, SelForw}) {
        const bool back = b == SelBack;
        b->SetGlyphOff(Arrow(back, false));
        b->SetGlyphOn(Arrow(back, true));
        b->setFixedSize(22, 22);
    }
    SelBack->OnClick = [this](QWidget*) { SelBackClick(); };
    SelForw->OnClick = [this](QWidget*) { SelForwClick(); };
    SaveBtn = new QPushButton(QStringLiteral("Save"), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    for (auto* b : {SaveBtn, CloseBtn}) b->setAutoDefault(false);  // Enter in a box presses nothing
    connect(SaveBtn, &QPushButton::clicked, this, &TEditData::SaveBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TEditData::CloseBtnClick);

    // The fields: bold labels for what ID3v1 holds too.
    auto* fields = new QGroupBox(QStringLiteral("ID3v2 + ID3v1 + Database"), this);
    auto* grid = new QGridLayout(fields);
    auto bold = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    int r = 0;
    // The lambda captures the row counter by reference, so each call fills the next grid row. The
    // optional note goes into a third column.
    auto row = [&](QLabel* l, QWidget* w, QWidget* note = nullptr) {
        grid->addWidget(l, r, 0);
        grid->addWidget(w, r, 1);
        if (note) grid->addWidget(note, r, 2);
        ++r;
    };
    row(bold(QStringLiteral("Artist")), Artist);
    row(bold(QStringLiteral("Title")), Title);
    row(bold(QStringLiteral("Album")), Album);
    row(bold(QStringLiteral("Comment")), Comment);
    row(bold(QStringLiteral("Genre 1")), v1Genre, new QLabel(QStringLiteral("(ID3v1 Genre)"), this));
    row(bold(QStringLiteral("Year")), Year);
    row(new QLabel(QStringLiteral("Copyright"), this), Copyright);
    row(new QLabel(QStringLiteral("Original Artist"), this), OrgArtist);
    row(new QLabel(QStringLiteral("Composer"), this), Composer);
    row(new QLabel(QStringLiteral("Encoded by"), this), EncodedBy);
    row(new QLabel(QStringLiteral("Gain"), this), Gain);
    row(new QLabel(QStringLiteral("Genre 2"), this), v2Genre,
        new QLabel(QStringLiteral("(ID3v2 Genre)"), this));
    // The closing note spans all three columns of the row after the last field.
    grid->addWidget(new QLabel(QStringLiteral("(Bold fields are valid in ID3v1)"), this), r++, 0, 1, 3);

    auto* info = new QGroupBox(QStringLiteral("Track info"), this);
    auto* infoGrid = new QGridLayout(info);
    int ir = 0;
    auto infoRow = [&](QWidget* l, QWidget* w) {
        infoGrid->addWidget(l, ir, 0);
        infoGrid->addWidget(w, ir, 1);
        ++ir;
    };
    infoRow(TimeLabel, Time);
    infoRow(DurationLabel, Duration);
    infoRow(PlayedLabel, PlayedTimes);
    infoRow(IDLabel, ID);
    infoRow(new QLabel(QStringLiteral("Intro:"), this), Intro);
    infoRow(new QLabel(QStringLiteral("Outro:"), this), Outro);

    auto* credits = new QGroupBox(this);
    credits->setObjectName(QStringLiteral("Credits"));
    auto* creditsLayout = new QVBoxLayout(credits);
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(Record()));
    creditsLayout->addWidget(picture);
    Link1 = label("Link1", QStringLiteral("<a href=\"1\">%1</a>").arg(QLatin1String(kLinks[0][1])));
    Link2 = label("Link2", QStringLiteral("<a href=\"2\">%1</a>").arg(QLatin1String(kLinks[1][1])));
    for (QLabel* l : {Link1, Link2}) {
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        // toInt turns "1" or "2" into the tag GotoURL expects. Any other href gives 0, which
        // GotoURL ignores.
        connect(l, &QLabel::linkActivated, this, [this](const QString& tag) { GotoURL(tag.toInt()); });
        creditsLayout->addWidget(l);
    }

    auto* side = new QVBoxLayout;
    side->addWidget(info);
    auto* steps = new QHBoxLayout;
    steps->addWidget(SelBack);
    steps->addWidget(SelForw);
    steps->addStretch();
    side->addLayout(steps);
    side->addWidget(credits);
    side->addStretch();
    side->addWidget(SaveBtn);
    side->addWidget(CloseBtn);

    auto* top = new QVBoxLayout(this);
    top->addWidget(FileName);
    auto* body = new QHBoxLayout;
    body->addWidget(fields, 1);
    body->addLayout(side);
    top->addLayout(body);

    // The editable combo's inner line edit gets the filter too, since typed keys reach that
    // widget. The time boxes are not listed, because their keys go through the OnKeyDown callbacks
    // below.
    for (QWidget* w :
         {static_cast<QWidget*>(Artist), static_cast<QWidget*>(Title), static_cast<QWidget*>(Album),
          static_cast<QWidget*>(Comment), static_cast<QWidget*>(Year), static_cast<QWidget*>(v1Genre),
          static_cast<QWidget*>(v2Genre), static_cast<QWidget*>(v2Genre->lineEdit()),
          static_cast<QWidget*>(Composer), static_cast<QWidget*>(OrgArtist), static_cast<QWidget*>(Copyright),
          static_cast<QWidget*>(EncodedBy), static_cast<QWidget*>(Gain)})
        w->installEventFilter(this);
    for (zv::TimeBox* box : {Intro, Outro}) {
        box->OnKeyDown = [this](zv::TimeBox* b, QKeyEvent* e) { return IntroKeyDown(b, e); };
        box->OnKeyUp = [this](zv::TimeBox* b, QKeyEvent* e) { IntroKeyUp(b, e); };
        box->OnMouseUp = [this](zv::TimeBox* b) { IntroMouseUp(b); };
        box->OnEnter = [this](zv::TimeBox* b) { IntroEnter(b); };
    }
    // Before the first Open there is no core, so both buttons take a default-built StepButton.
    ShowStepButtons();
}

void TEditData::FormCreate() {
    v1Genre->clear();
    v2Genre->clear();
    for (const std::string& name : zv::SortedGenres()) {
        v2Genre->addItem(Q(name));
        v1Genre->addItem(Q(name));
    }
    // Index -1 leaves both combos with no selection until a record is shown.
    v1Genre->setCurrentIndex(-1);
    v2Genre->setCurrentIndex(-1);
}

void TEditData::Open(zv::EditDataHost& host) {
    // A fresh core for every opening: the host may be a new object at the address of the last.
    core_ = std::make_unique<zv::EditDataCore>(host);
    // The core's messages appear as warnings over this dialog.
    core_->SetOnMessage([this](const std::string& text) { zv::Dialogs::Warning(this, Q(text)); });
    show();
    FormActivate();
}

int TEditData::Edit(zv::EditDataHost& host) {
    Open(host);
    // exec() waits until accept or reject; Open has already shown the window.
    return exec();
}

void TEditData::FormActivate() {
    if (!core_) return;
    // The core gets the boxes as they stand and overwrites this copy when it loads a record. When
    // it returns false, the boxes keep what they show.
    zv::TrackFields f = Boxes();
    const bool loaded = core_->FormActivate(f);
    // The step buttons are refreshed whether or not a record was loaded.
    ShowStepButtons();
    if (loaded) ShowBoxes(f);
}

void TEditData::EditRecord() {
    if (!core_) return;
    zv::TrackFields f = Boxes();
    // Only the boxes are refreshed here; the step buttons are left as they are.
    if (core_->EditRecord(f)) ShowBoxes(f);
}

void TEditData::SelForwClick() {
    if (!core_) return;
    zv::TrackFields f = Boxes();
    const bool loaded = core_->SelForwClick(f);
    ShowStepButtons();
    if (loaded) ShowBoxes(f);
}

void TEditData::SelBackClick() {
    if (!core_) return;
    zv::TrackFields f = Boxes();
    const bool loaded = core_->SelBackClick(f);
    ShowStepButtons();
    if (loaded) ShowBoxes(f);
}

void TEditData::SaveBtnClick() {
    if (!core_) return;
    // The wait cursor covers the save and is reset before any warning is shown.
    setCursor(Qt::WaitCursor);
    const zv::SaveOutcome out = core_->SaveBtnClick(Boxes());
    unsetCursor();
    if (!out.warning.empty()) zv::Dialogs::Warning(this, Q(out.warning));
}

void TEditData::CloseBtnClick() {
    // Close yields Accepted. With no core yet, the dialog closes without asking.
    if (core_ && !core_->CloseAllowed()) return;
    accept();
}

void TEditData::reject() {
    // Escape and every other reject path get the same check as Close; a refusal keeps the dialog
    // open.
    if (core_ && !core_->CloseAllowed()) return;
    QDialog::reject();
}

void TEditData::GotoURL(int tag) {
    // Only tags 1 and 2 have a link; tag 1 opens the target in kLinks[0].
    if (tag != 1 && tag != 2) return;
    QDesktopServices::openUrl(QUrl(QLatin1String(kLinks[tag - 1][0])));
}

void TEditData::ShowStepButtons() {
    const zv::StepButton back = core_ ? core_->SelBack() : zv::StepButton{};
    const zv::StepButton forw = core_ ? core_->SelForw() : zv::StepButton{};
    SelBack->setEnabled(back.enabled);
    // Enabled and the on state come separately from the core.
    SelBack->SetBtnState(back.on);
    SelForw->setEnabled(forw.enabled);
    SelForw->SetBtnState(forw.on);
}

zv::TrackFields TEditData::Boxes() const {
    zv::TrackFields f;
    f.fileName = S(FileName->text());
    f.artist = S(Artist->text());
    f.title = S(Title->text());
    f.album = S(Album->text());
    f.year = S(Year->text());
    f.comment = S(Comment->text());
    // Combo index -1 gives an empty genre, which TrackFields reads as nothing selected.
    f.v1Genre = S(v1Genre->currentIndex() >= 0 ? v1Genre->currentText() : QString());
    f.v2Genre = S(v2Genre->currentText());
    f.composer = S(Composer->text());
    f.origArtist = S(OrgArtist->text());
    f.copyright = S(Copyright->text());
    f.encodedBy = S(EncodedBy->text());
    f.gain = S(Gain->currentIndex() >= 0 ? Gain->currentText() : QString());
    f.intro = S(Intro->text());
    f.outro = S(Outro->text());
    f.time = S(Time->text());
    f.duration = S(Duration->text());
    f.playedTimes = S(PlayedTimes->text());
    f.id = S(ID->text());
    return f;
}

void TEditData::ShowBoxes(const zv::TrackFields& f) {
    const bool library = core_ && core_->LibraryMode();
    // The ID, time, duration and played labels are greyed out outside library mode.
    for (QLabel* l : {IDLabel, TimeLabel, DurationLabel, PlayedLabel}) l->setEnabled(library);
    FileName->setText(Q(f.fileName));
    SetBoxText(Artist, f.artist, kTextLimit);
    SetBoxText(Title, f.title, kTextLimit);
    SetBoxText(Album, f.album, kTextLimit);
    SetBoxText(Year, f.year, kYearLimit);
    SetBoxText(Comment, f.comment, kCommentLimit);
    SetBoxText(Composer, f.composer, kTextLimit);
    SetBoxText(OrgArtist, f.origArtist, kTextLimit);
    SetBoxText(Copyright, f.copyright, kTextLimit);
    SetBoxText(EncodedBy, f.encodedBy, kTextLimit);
    // MatchFixedString ignores case, so "rock" still selects a "Rock" item. A name missing from
    // the list gives -1, which means no selection.
    v1Genre->setCurrentIndex(f.v1Genre.empty() ? -1 : v1Genre->findText(Q(f.v1Genre), Qt::MatchFixedString));
    v2Genre->setCurrentText(Q(f.v2Genre));
    // This is an exact match, so a stored gain of "3" finds no item and the box shows none.
    Gain->setCurrentIndex(f.gain.empty() ? -1 : Gain->findText(Q(f.gain), Qt::MatchExactly));
    Intro->setText(Q(f.intro));
    Outro->setText(Q(f.outro));
    Time->setText(Q(f.time));
    Duration->setText(Q(f.duration));
    PlayedTimes->setText(Q(f.playedTimes));
    ID->setText(Q(f.id));
    // Each shown record ends with the title box focused and its text selected.
    Title->setFocus();
    Title->selectAll();
}

bool TEditData::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape is checked before the per-box rules, so it closes the dialog from every filtered
        // box.
        if (AllKeyDown(key)) return true;
        // The year box takes digits and non-printing keys only. Other boxes lose only Enter, ';'
        // and line breaks. Returning true drops the key before the box sees it.
        if (watched == Year ? NumKeyPress(key) : AllKeyPress(key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TEditData::keyPressEvent(QKeyEvent* event) {
    // Escape closes only from a tag field (AllKeyDown); Enter presses no button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TEditData::AllKeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return false;
    reject();
    return true;
}

bool TEditData::AllKeyPress(QKeyEvent* event) {
    const QString text = event->text();
    // The Enter keys and the ';', carriage return and line feed characters are swallowed, so none
    // of them can be typed into a box.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || text == QLatin1String(";") ||
           text == QLatin1String("\r") || text == QLatin1String("\n");
}

bool TEditData::NumKeyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return true;
    const QString text = event->text();
    // Backspace carries a control character as text, so it is let through explicitly. Keys with no
    // text, such as the arrows, pass here too.
    if (text.isEmpty() || event->key() == Qt::Key_Backspace) return false;  // not a typed character
    for (QChar c : text)
        if (c.isPrint() && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return true;
    return false;
}

bool TEditData::IntroKeyDown(zv::TimeBox* box, QKeyEvent* event) {
    if (AllKeyDown(event)) return true;
    const zv::TimeKey key = zv::TimeBox::KeyOf(event);
    zv::TimeEntry state = box->State();
    const QString text = event->text();
    // Only a single-character text yields a digit. KeyOf maps keypad digits to Other, and
    // TimeEntry filters that out.
    const char digit = text.size() == 1 ? static_cast<char>(text.at(0).toLatin1()) : char(0);
    // KeyDown reports whether anything changed; the box is updated only then.
    if (state.KeyDown(key, digit)) box->Show(state);
    return true;  // every key is handled here: filtered out, or done as the entry rules say
}

void TEditData::IntroKeyUp(zv::TimeBox* box, QKeyEvent* event) {
    zv::TimeEntry state = box->State();
    // This runs after the line edit's own release handling. The state is shown every time, which
    // restores the one-character selection.
    state.KeyUp(zv::TimeBox::KeyOf(event));
    box->Show(state);
}

void TEditData::IntroMouseUp(zv::TimeBox* box) {
    zv::TimeEntry state = box->State();
    // The caret position is read after the line edit has placed it for the click.
    state.MouseUp(box->cursorPosition());
    box->Show(state);
}

void TEditData::IntroEnter(zv::TimeBox* box) {
    zv::TimeEntry state = box->State();
    // This follows the line edit's own focus-in, which may have selected everything; Enter narrows
    // the selection to one character.
    state.Enter();
    box->Show(state);
}

namespace zv {

void ShowTrackEditor(TEditData* editor, EditDataHost& host) {
    if (!editor) return;
    editor->Edit(host);
    // A null library skips the deselection.
    LibraryDatabase* library = host.Library();
    // This runs only after the modal editor has closed.
    if (library && library->Grid().GetSelectRowCount() > 0) library->Grid().DeSelectAll();
}

}  // namespace zv
