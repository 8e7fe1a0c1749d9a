/*
 * Builds the General page in two columns. The left column holds groups of start-up, playback and
 * close check boxes. The right column holds a form of language, font, size, background and skin
 * choosers, plus a download link. FillLists fills the language, background and skin lists from the
 * program's folder, and TOptions calls it once at construction, before any Reset. Reset copies
 * settings.Algemeen into the widgets and Write copies them back, leaving a stored choice untouched
 * where a list has no current item. Font and size changes and link clicks go out at once through
 * OnFontChange and OnLink.
 */
#include "options/generalpage.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "options/optionslogic.h"
#include "options/optionswidgets.h"

namespace zv {

namespace {
// Creates a check box owned by `parent`, gives it `name` as its object name and adds it to
// `layout`, as the Database page does.
QCheckBox* Box(QWidget* parent, QLayout* layout, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}
}  // namespace

GeneralPage::GeneralPage(QWidget* parent) : OptionsPage(QStringLiteral("General"), parent) {
    setObjectName(QStringLiteral("GeneralOpt"));
    // The page's own layout is this horizontal one, and the two columns are child layouts inside
    // it.
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto* startup = new QGroupBox(QStringLiteral("On startup"), this);
    startup->setObjectName(QStringLiteral("OnStartup"));
    auto* s = new QVBoxLayout(startup);
    // The boxes appear in the order they are created here, which differs from the order Reset and
    // Write use. Only the field names pair them up.
    StartMaximized = Box(startup, s, "StartMaximized", QStringLiteral("Start Maximized"));
    WinSizeable = Box(startup, s, "WinSizeable", QStringLiteral("Window is sizeable"));
    Minimizeable = Box(startup, s, "Minimizeable", QStringLiteral("Window is minimizeable"));
    StartBlackScrn = Box(startup, s, "StartBlackScrn", QStringLiteral("Start with black window"));
    StartMix = Box(startup, s, "StartMix", QStringLiteral("Automix is on"));
    StartXFader = Box(startup, s, "StartXFader", QStringLiteral("Crossfader is on"));
    ShowBrowser = Box(startup, s, "ShowBrowser", QStringLiteral("Show directory browser"));
    left->addWidget(startup);

    auto* playback = new QGroupBox(QStringLiteral("On playback"), this);
    playback->setObjectName(QStringLiteral("OnPlayback"));
    auto* p = new QVBoxLayout(playback);
    UseXMark = Box(playback, p, "UseXMark", QStringLiteral("Use \"V\" mark for played tracks"));
    ShowHints = Box(playback, p, "ShowHints", QStringLiteral("Show hints"));
    ShowHintsBar = Box(playback, p, "ShowHintsBar", QStringLiteral("Show hints in statusbar"));
    left->addWidget(playback);

    auto* close = new QGroupBox(QStringLiteral("On close"), this);
    close->setObjectName(QStringLiteral("OnClose"));
    auto* c = new QVBoxLayout(close);
    SafeClose = Box(close, c, "SafeClose", QStringLiteral("Don't close when a player is playing"));
    left->addWidget(close);
    left->addStretch();

    auto* form = new QFormLayout;
    right->addLayout(form);
    Language = new QComboBox(this);
    Language->setObjectName(QStringLiteral("Language"));
    // labelForField returns the label QFormLayout made from the row's text, so that label can be
    // given an object name too.
    form->addRow(QStringLiteral("Language"), Language);
    form->labelForField(Language)->setObjectName(QStringLiteral("LanguageTxt"));
    Translator = new QLabel(this);
    Translator->setObjectName(QStringLiteral("Translator"));
    // Translator gets a row with an empty label text, so it lines up under the language list.
    form->addRow(QString(), Translator);
    QVFont = new TQVFontsCombo(this);
    QVFont->setObjectName(QStringLiteral("QVFont"));
    form->addRow(QStringLiteral("Font"), QVFont);
    form->labelForField(QVFont)->setObjectName(QStringLiteral("FontTxt"));
    FontSize = new QComboBox(this);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    // Seven sizes for indexes 0 to 6, and item i shows FontPointSize(i). Reset and Write store the
    // index, while FontPoints reads the shown number back.
    for (int i = 0; i <= 6; ++i) FontSize->addItem(QString::number(FontPointSize(i)));
    form->addRow(QStringLiteral("Font size"), FontSize);
    BackImage = new QComboBox(this);
    BackImage->setObjectName(QStringLiteral("BackImage"));
    form->addRow(QStringLiteral("Background image"), BackImage);
    form->labelForField(BackImage)->setObjectName(QStringLiteral("BackImgTxt"));
    PlayerLook = new QComboBox(this);
    PlayerLook->setObjectName(QStringLiteral("PlayerLook"));
    form->addRow(QStringLiteral("Player look"), PlayerLook);
    form->labelForField(PlayerLook)->setObjectName(QStringLiteral("PlayerLookTxt"));
    // The link's href is never read: the linkActivated handler ignores it and sends tag 4 through
    // OnLink.
    DownloadLink = new QLabel(QStringLiteral("<a href=\"#\">Download language(s)/image(s)</a>"), this);
    DownloadLink->setObjectName(QStringLiteral("DownloadLink"));
    right->addWidget(DownloadLink);
    right->addStretch();

    // A font change and a size change both lead to OnFontChange. Each call is skipped while no
    // handler is set.
    QVFont->OnChange = [this](QWidget*) {
        if (OnFontChange) OnFontChange();
    };
    // activated fires only when the user picks an item, so setCurrentIndex in Reset does not set
    // off a font change.
    connect(FontSize, &QComboBox::activated, this, [this] {
        if (OnFontChange) OnFontChange();
    });
    connect(DownloadLink, &QLabel::linkActivated, this, [this] {
        if (OnLink) OnLink(4);
    });
}

void GeneralPage::FillLists(const QString& appDir) {
    // Each list is cleared first, so calling FillLists again does not repeat entries.
    Language->clear();
    Language->addItems(FileNamesWithoutExtension(appDir, QStringLiteral("*.lng")));
    BackImage->clear();
    // "<None>" here and "<Default>" below take index 0, so each list keeps one item even when the
    // folder has no matching files.
    BackImage->addItem(QStringLiteral("<None>"));
    BackImage->addItems(FileNamesWithoutExtension(appDir, QStringLiteral("*.bmp")));
    PlayerLook->clear();
    PlayerLook->addItem(QStringLiteral("<Default>"));
    // Plain folders only: hidden ones (a leading '.') are not skins.
    QStringList skins = QDir(appDir + QStringLiteral("skins")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // QStringList::sort compares case-sensitively, so uppercase names come before lowercase ones.
    skins.sort();
    PlayerLook->addItems(skins);
}

void GeneralPage::Reset(const Settings& settings) {
    const GeneralSettings& g = settings.Algemeen;
    SetCheck(WinSizeable, g.Sizeable);
    SetCheck(Minimizeable, g.Minimize);
    SetCheck(StartMaximized, g.Maximized);
    SetCheck(StartBlackScrn, g.BlackWindow);
    SetCheck(StartMix, g.StartMix);
    SetCheck(StartXFader, g.StartXFader);
    SetCheck(ShowBrowser, g.ShowBrowser);
    SetCheck(UseXMark, g.UseXMark);
    SetCheck(ShowHints, g.ShowHints);
    SetCheck(ShowHintsBar, g.ShowHintsBar);
    SetCheck(SafeClose, g.SafeClose);
    SelectText(Language, g.Language);
    // An empty stored font falls back to the page's own font family, so the chooser is given a
    // name either way.
    QVFont->SetFontName(g.Font.isEmpty() ? font().family() : g.Font);
    FontSize->setCurrentIndex(g.FontSize);
    SelectText(BackImage, g.BackImage);
    SelectText(PlayerLook, g.PlayerLook);
}

void GeneralPage::Write(Settings& settings) const {
    GeneralSettings& g = settings.Algemeen;
    g.Sizeable = CheckValue(WinSizeable);
    g.Minimize = CheckValue(Minimizeable);
    g.Maximized = CheckValue(StartMaximized);
    g.BlackWindow = CheckValue(StartBlackScrn);
    g.StartMix = CheckValue(StartMix);
    g.StartXFader = CheckValue(StartXFader);
    g.ShowBrowser = CheckValue(ShowBrowser);
    g.UseXMark = CheckValue(UseXMark);
    g.ShowHints = CheckValue(ShowHints);
    g.ShowHintsBar = CheckValue(ShowHintsBar);
    g.SafeClose = CheckValue(SafeClose);
    // An empty list (no language files, images or skins installed) keeps what was stored.
    if (Language->currentIndex() >= 0) g.Language = Language->currentText();
    // An empty font name in the chooser keeps the stored font.
    if (!QVFont->FontName().isEmpty()) g.Font = QVFont->FontName();
    // The size is stored as the list index, the same form Reset selects it by.
    g.FontSize = FontSize->currentIndex();
    if (BackImage->currentIndex() >= 0) g.BackImage = BackImage->currentText();
    if (PlayerLook->currentIndex() >= 0) g.PlayerLook = PlayerLook->currentText();
}

// Falls back to the page's font family as Reset does, so callers get a family even when the
// chooser has none.
QString GeneralPage::FontFamily() const {
    return QVFont->FontName().isEmpty() ? font().family() : QVFont->FontName();
}

int GeneralPage::FontPoints() const {
    // Reads the number the selected item shows, such as FontPointSize(3). Text that is not a
    // number gives 0.
    return FontSize->currentText().toInt();
}

}  // namespace zv
