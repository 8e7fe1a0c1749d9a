/*
 * Applies a language file to the main window and the secondary windows it knows. Hints are set by
 * a table of controls, captions by object name window by window, and message texts are stored on
 * the applier, panels and dialogs. Texts derived from those results come last. Apply keeps this
 * order because later steps read what earlier ones set: window titles come from captions set just
 * before them, and ApplyDerived reads library captions and messages. One applier exists per main
 * window: Of finds it as a direct child or creates it parented to the form.
 */
#include "app/languageapplier.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>

#include "app/mainform.h"
#include "app/scaninfo.h"
#include "app/xfader.h"
#include "controls/qvled.h"
#include "decks/ui/jinglespage.h"
#include "dialogs/dialogservice.h"
#include "editor/ui/editdata.h"
#include "library/ui/editdatabase.h"
#include "looks/languagekeys.h"
#include "options/options.h"
#include "security/ui/changepassword.h"

namespace zv {

namespace {

// Hint keys with the control looked up and the controls that copy its hint.
struct HintTarget {
    // The language key of the hint.
    const char* key;
    // Object name of the control that receives the hint.
    const char* control;
    // Controls that copy the first control's hint afterwards, so deck 2 matches deck 1 even
    // without a translation.
    std::initializer_list<const char*> copies;
};
const HintTarget kHints[] = {
    {"HintTime", "Time1m", {"Time1s", "Time2m", "Time2s"}},
    {"HintTrckBck", "TrackBack1", {"TrackBack2"}},
    {"HintTrckFrw", "TrackForw1", {"TrackForw2"}},
    {"HintSrchBck", "SearchBack1", {"SearchBack2"}},
    {"HintSrchFrw", "SearchForw1", {"SearchForw2"}},
    {"HintSetCue", "SetCue1", {"SetCue2"}},
    {"HintToCue", "ToCue1", {"ToCue2"}},
    {"HintFade", "Fade1", {"Fade2"}},
    {"HintPitch", "Pitch1", {"Pitch2"}},
    {"HintPtchTxt", "PitchInfo1", {"PitchInfo2"}},
    {"HintVolume", "Volume1", {"Volume2"}},
    {"HintVolTxt", "GainInfo1", {"GainInfo2"}},
    {"HintSlider", "Slider1", {"Slider2"}},
    {"HintIntro", "Intro1", {"Intro2"}},
    {"HintOutro", "Outro1", {"Outro2"}},
    {"PlaylistHint", "Playlist", {}},
    {"BreakHint", "Break", {}},
    {"ShuffleHint", "Shuffle", {}},
    {"XFaderHint", "Crossfader", {}},
    {"ClearVHint", "ClearV", {}},
    {"ClearXHint", "ClearX", {}},
    {"ClearListHint", "ClearList", {}},
    {"OpenListHint", "OpenList", {}},
    {"SaveListHint", "SaveList", {}},
    {"SetupHint", "Setup", {}},
    {"SecSwitchHint", "SecSwitch", {}},
    {"JingleListHint", "JingleList", {}},
    {"PlayJingleHint", "PlayJingle", {}},
    {"DBGridHint", "DBGrid", {}},
    {"SearchBoxHint", "SearchBox", {}},
    {"FilterColHint", "FilterCol", {}},
    {"FilterTxtHint", "FilterTxt", {}},
    {"PreListenHint", "PreListen", {}},
};

// Components translated by name, window by window (the window itself under its own name).
enum class Window { Main, Maintenance, Crossfader, Options, Editor, ChangePassword, ScanInfo };
struct CaptionGroup {
    Window window;
    std::initializer_list<const char*> names;
};
// A name used in several windows, such as CancelBtn, is looked up only inside the group's own
// window.
const CaptionGroup kCaptions[] = {
    {Window::Main,
     {"AutoMixLabel", "AutoMix",     "OpenInPlayer", "OpenLeftPlayer", "OpenRightPlayer", "TrackInfo",
      "FindInDbase",  "RemoveX",     "DontPlay",     "DeleteEntry",    "SearchTxt",       "FindFirst",
      "FindNext",     "Filter",      "FilterIt",     "AddToPlaylist",  "PreListenTrack",  "PreListenStop",
      "EditTrack",    "DeleteTrack", "CtrlDatabase", "CtrlOptions",    "WindowColor",     "BlackColor",
      "UseCueDJing",  "Information"}},
    {Window::Maintenance,
     {"EditDatabase", "Step1", "Step2", "Step3", "Step4", "AddBtn", "SearchBtn", "EmptyBtn", "UpdateBtn",
      "CloseBtn", "CancelBtn", "BackBtn", "NextBtn", "KeywordBtn", "AddStructBtn", "BrowseBtn", "RemoveBtn"}},
    {Window::Crossfader, {"AutoCross", "LeftPlayer", "RightPlayer"}},
    {Window::Options, {"CancelBtn",      "GeneralOpt",   "OnStartup",      "StartMaximized",
                       "WinSizeable",    "Minimizeable", "StartBlackScrn", "StartMix",
                       "StartXFader",    "ShowBrowser",  "OnPlayback",     "UseXMark",
                       "ShowHints",      "ShowHintsBar", "OnClose",        "SafeClose",
                       "LanguageTxt",    "Translator",   "FontTxt",        "BackImgTxt",
                       "PlayerLookTxt",  "PlayersOpt",   "LeftPlayer",     "RightPlayer",
                       "ListenPlayer",   "JinglePlayer", "Left",           "Right",
                       "GainChangeable", "Milliseconds", "CueVisible",     "JingleEnabled",
                       "InOutroEnabled", "Priority",     "Normal",         "High",
                       "Highest",        "DatabaseOpt",  "VisibleFields",  "CountPlTimes",
                       "MouseWheel",     "SecurityOpt",  "AllSecured",     "ChangePass",
                       "EqualizerOpt",   "AddJingleBox", "DescriptionTxt", "FileTxt",
                       "PlayJingleBtn",  "AddJingleBtn", "ClearBtn",       "RemoveJingleBtn",
                       "ShortcutOpt"}},
    {Window::Editor, {"CloseBtn", "SaveBtn"}},
    {Window::ChangePassword, {"CancelBtn", "NewPassword", "NewPasswordAgain"}},
    // Its Cancel button takes the text of every other Cancel button.
    {Window::ScanInfo, {"ScanInfo", "CancelBtn"}},
};

// Components whose object name differs from their language key.
QString ObjectNameFor(const QString& key) {
    // Maps the language key to the control's object name; other keys are used unchanged.
    if (key == QLatin1String("OpenInPlayer")) return QStringLiteral("OpenPlayer");
    if (key == QLatin1String("AddJingleBox")) return QStringLiteral("JinglesPage");
    if (key == QLatin1String("ShortcutOpt")) return QStringLiteral("ShortcutsPage");
    return key;
}

// The most specific types are tested first; any other widget yields its window title, and a
// non-widget yields an empty string.
QString CaptionOf(QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o)) return a->text();
    if (auto* m = qobject_cast<QMenu*>(o)) return m->title();
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    if (auto* led = qobject_cast<TQVLed*>(o)) return led->Caption();
    if (auto* w = qobject_cast<QWidget*>(o)) return w->windowTitle();
    return {};
}

void SetCaption(QObject* o, const QString& text) {
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setText(text);
    } else if (auto* m = qobject_cast<QMenu*>(o)) {
        m->setTitle(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
        // The group box title is padded with one space on each side.
        g->setTitle(QLatin1Char(' ') + text + QLatin1Char(' '));
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        b->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(o)) {
        l->setText(text);
    } else if (auto* led = qobject_cast<TQVLed*>(o)) {
        led->SetCaption(text);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        // A top-level window takes the text as its title.
        if (w->isWindow()) {
            w->setWindowTitle(text);
            return;
        }
        // A page of a tab widget is captioned by its tab.
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0) tabs->setTabText(tabs->indexOf(w), text);
    }
}

QString HintOf(QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o)) return a->statusTip();
    if (auto* w = qobject_cast<QWidget*>(o)) return w->toolTip();
    return {};
}

// A hint shows as the tool tip and in the status bar.
void SetHint(QObject* o, const QString& text) {
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setToolTip(text);
        a->setStatusTip(text);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setToolTip(text);
        w->setStatusTip(text);
    }
}

// Looks up the message for the key, handing over the text currently in use along with it.
QString Msg(const LangLines& lines, const char* key, const QString& current) {
    return lines.Message(QString::fromLatin1(key), current);
}

}  // namespace

LanguageApplier::LanguageApplier(TForm1& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("LanguageApplier"));
}

LanguageApplier& LanguageApplier::Of(TForm1& form) {
    // Searches direct children only, so an applier of some nested window is never taken for the
    // form's own.
    if (auto* existing = form.findChild<LanguageApplier*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    // Parented to the form, which owns it and deletes it.
    return *new LanguageApplier(form);
}

QStringList LanguageApplier::BuiltInEnglish() {
    QStringList lines;
    // One "key=english" line per built-in language key, from the language key table.
    for (const LanguageKey& k : LanguageKeys())
        lines << QString::fromLatin1(k.key) + QLatin1Char('=') + QString::fromUtf8(k.english);
    return lines;
}

bool LanguageApplier::SetLanguage(const QString& name) {
    // Only a plain name: a stored value never reaches outside the program folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
    LangLines lines;
    // Looks for AppDir + name + ".lng".
    if (!lines.LoadFromFile(form_.AppDir + name + QStringLiteral(".lng"))) {
        // Only English has a built-in fallback; for other names a missing file returns false with
        // nothing changed.
        if (name != QLatin1String("English")) return false;
        lines.SetLines(BuiltInEnglish());
    }
    Apply(lines);
    return true;
}

QList<QObject*> LanguageApplier::Named(QWidget* window, const QString& name) const {
    QList<QObject*> found;
    if (!window) return found;
    // findChildren searches descendants only, so the window itself is added when its own name
    // matches, as with "EditDatabase" or "ScanInfo".
    if (window->objectName() == name) found << window;
    // The search is recursive: every descendant with that name gets the text.
    found += window->findChildren<QObject*>(name);
    return found;
}

void LanguageApplier::Apply(const LangLines& lines) {
    ApplyHints(lines);
    ApplyCaptions(lines);
    ApplyMessages(lines);
    ApplyDerived();
}

void LanguageApplier::ApplyHints(const LangLines& lines) {
    for (const HintTarget& h : kHints) {
        const QList<QObject*> left = Named(&form_, QString::fromLatin1(h.control));
        // Without the first control, its copies are skipped as well.
        if (left.isEmpty()) continue;
        if (const auto text = lines.Hint(QString::fromLatin1(h.key)))
            for (QObject* o : left) SetHint(o, *text);
        // Read back from the first target, whether it was just translated or kept its old hint.
        const QString hint = HintOf(left.first());
        for (const char* copy : h.copies)
            for (QObject* o : Named(&form_, QString::fromLatin1(copy))) SetHint(o, hint);
    }
}

void LanguageApplier::ApplyCaptions(const LangLines& lines) {
    const AppWindows& w = form_.Windows();
    for (const CaptionGroup& group : kCaptions) {
        QWidget* window = nullptr;
        switch (group.window) {
            case Window::Main:
                window = &form_;
                break;
            case Window::Maintenance:
                window = w.EditDatabase;
                break;
            case Window::Crossfader:
                window = w.XFader;
                break;
            case Window::Options:
                window = w.Options;
                // Its window caption is the main window's options entry's.
                if (window) window->setWindowTitle(CaptionOf(form_.CtrlOptions));
                break;
            case Window::Editor:
                window = w.EditData;
                break;
            case Window::ChangePassword:
                window = w.ChangePassword;
                if (window && w.Options) {
                    // The ChangePass button was translated in the Options group, which comes
                    // before this one.
                    if (auto* change = w.Options->findChild<QAbstractButton*>(QStringLiteral("ChangePass")))
                        window->setWindowTitle(change->text());
                }
                break;
            case Window::ScanInfo:
                window = w.ScanInfo;
                break;
        }
        if (!window) continue;
        for (const char* name : group.names) {
            const QString key = QString::fromLatin1(name);
            const QList<QObject*> targets = Named(window, ObjectNameFor(key));
            if (targets.isEmpty()) continue;
            if (const auto text = lines.Caption(key))
                for (QObject* o : targets) SetCaption(o, *text);
            // TrackInfo gets a caption but no hint lookup.
            if (key == QLatin1String("TrackInfo")) continue;
            // The hint key is the caption key plus "Hint", so "FilterIt" looks up "FilterItHint".
            if (const auto hint = lines.Hint(key + QStringLiteral("Hint")))
                for (QObject* o : targets) SetHint(o, *hint);
        }
    }
}

void LanguageApplier::ApplyMessages(const LangLines& lines) {
    PlaylistPanel& playlist = *form_.PlaylistView;
    playlist.TotalPlay = Msg(lines, "TotalPlay", playlist.TotalPlay);
    ControlOpen = Msg(lines, "ControlOpen", ControlOpen);
    ControlClose = Msg(lines, "ControlClose", ControlClose);
    // Copied, changed field by field, then set back as a whole.
    LibraryCaptions c = form_.Library->Captions();
    // Converts between the library's std::string and QString around Msg.
    auto caption = [&](const char* key, std::string& text) {
        text = Msg(lines, key, QString::fromStdString(text)).toStdString();
    };
    caption("DBArtist", c.Artist);
    caption("DBTitle", c.Title);
    caption("DBAlbum", c.Album);
    caption("DBYear", c.Year);
    caption("DBComment", c.Comment);
    caption("DBTime", c.Time);
    caption("DBPlTimes", c.PlayedTimes);
    form_.Library->SetCaptions(c);
    DelDataTitl = Msg(lines, "DelDataTitl", DelDataTitl);
    DelDataText = Msg(lines, "DelDataText", DelDataText);
    PreListenMsg = Msg(lines, "PreListenMsg", PreListenMsg);
    PreListenErr = Msg(lines, "PreListenErr", PreListenErr);
    FileDoesntExist = Msg(lines, "FileDoesntExist", FileDoesntExist);
    form_.CantClose = Msg(lines, "CantClose", form_.CantClose);
    playlist.PlayMixErr = Msg(lines, "PlayMixErr", playlist.PlayMixErr);
    playlist.LoadTrackErr = Msg(lines, "LoadTrackErr", playlist.LoadTrackErr);
    playlist.TrackLoadedErr = Msg(lines, "TrackLoadedErr", playlist.TrackLoadedErr);
    // The maintenance window may not exist yet; its texts are then skipped.
    if (TEditDatabase* m = form_.Windows().EditDatabase) {
        m->EmptyCaption = Msg(lines, "EmptyDataTitl", m->EmptyCaption);
        m->EmptyText = Msg(lines, "EmptyDataText", m->EmptyText);
        m->WrongFileCaption = Msg(lines, "ErrorScanTitl", m->WrongFileCaption);
        m->WrongFileText = Msg(lines, "ErrorScanText", m->WrongFileText);
        m->FinishedCaption = Msg(lines, "FinishScanTitl", m->FinishedCaption);
        m->FinishedText = Msg(lines, "FinishScanText", m->FinishedText);
        m->SearchingText = Msg(lines, "ScanInfoText1", m->SearchingText);
        m->AddingText = Msg(lines, "ScanInfoText2", m->AddingText);
    }
    if (TOptions* options = form_.Windows().Options) {
        // qobject_cast yields null when the page is missing or has another type.
        if (auto* jingles = qobject_cast<JinglesPage*>(options->Page(QStringLiteral("Jingles")))) {
            jingles->DelJingleTitl = Msg(lines, "DelJingleTitl", jingles->DelJingleTitl);
            jingles->DelJingleText = Msg(lines, "DelJingleText", jingles->DelJingleText);
        }
    }
    FilterNone = Msg(lines, "FilterNone", FilterNone);
    Second = Msg(lines, "Second", Second);
    Seconds = Msg(lines, "Seconds", Seconds);
}

void LanguageApplier::ApplyDerived() {
    const LibraryCaptions& c = form_.Library->Captions();
    const QString artist = QString::fromStdString(c.Artist);
    const QString title = QString::fromStdString(c.Title);
    // "Segue" is used when there is no mix window.
    const QString automix = form_.Mix ? form_.Mix->AutoMixLed->Caption() : QStringLiteral("Segue");
    form_.PlaylistView->SetColumnTitles(artist, title, automix);
    form_.PlaylistView->TotalPlaylist();

    if (TEditDatabase* m = form_.Windows().EditDatabase) {
        const QList<QAction*> keywords = m->Keywords->actions();
        // The first two keyword actions are taken to be artist and title; with fewer than two,
        // none are renamed.
        if (keywords.size() >= 2) {
            keywords[0]->setText(artist);
            keywords[1]->setText(title);
        }
    }
    if (auto* filterCol = form_.findChild<QComboBox*>(QStringLiteral("FilterCol"));
        filterCol && filterCol->count() >= 3) {
        // Items 0 to 2 are none, artist and title.
        filterCol->setItemText(0, FilterNone);
        filterCol->setItemText(1, artist);
        filterCol->setItemText(2, title);
    }
    if (TOptions* options = form_.Windows().Options) {
        // The options show and hide library columns by these titles.
        options->ColumnTitle[0] = QString::fromStdString(c.Time);
        options->ColumnTitle[1] = QString::fromStdString(c.Album);
        options->ColumnTitle[2] = QString::fromStdString(c.Comment);
        options->ColumnTitle[3] = QString::fromStdString(c.Year);
        options->ColumnTitle[5] = QString::fromStdString(c.PlayedTimes);
        // Maps each visibility checkbox to the library caption it should show.
        const std::pair<const char*, const std::string*> boxes[] = {
            {"ShowAlbum", &c.Album}, {"ShowYear", &c.Year},           {"ShowComment", &c.Comment},
            {"ShowTime", &c.Time},   {"ShowPlTimes", &c.PlayedTimes},
        };
        for (const auto& [name, text] : boxes)
            if (auto* box = options->findChild<QAbstractButton*>(QString::fromLatin1(name)))
                box->setText(QString::fromStdString(*text));
        // The equalizer switches are named after the players.
        for (const auto& [led, player] :
             {std::pair{"EqLeft", "LeftPlayer"}, std::pair{"EqRight", "RightPlayer"}}) {
            auto* sw = options->findChild<TQVLed*>(QString::fromLatin1(led));
            auto* label = options->findChild<QLabel*>(QString::fromLatin1(player));
            // The switch caption is "Equalizer " plus the player label, which the Options group
            // translated earlier.
            if (sw && label) sw->SetCaption(QStringLiteral("Equalizer ") + label->text());
        }
    }
    form_.Management->SetTexts(ControlOpen, ControlClose);

    // Menus: the segue menu and the fade times.
    auto secondsText = [this](int n) {
        // Singular only for 1: "1 Second" but "5 Seconds".
        return QString::number(n) + QLatin1Char(' ') + (n == 1 ? Second : Seconds);
    };
    form_.PlaylistView->SegueItem->setText(automix + QStringLiteral("..."));
    for (QAction* item : form_.Segue->actions())
        if (item->data().toInt() > 0) item->setText(secondsText(item->data().toInt()));
    if (auto* fade = form_.findChild<QMenu*>(QStringLiteral("FadeSub")))
        for (QAction* item : fade->actions())
            if (item->data().toInt() > 0) item->setText(secondsText(item->data().toInt()));
}

// Rewrites `name` in place as the quoted file name plus the message, so the caller's string
// changes before the warning is shown.
void ShowFileDoesntExist(TForm1& form, QString& name) {
    name = QLatin1Char('"') + name + QStringLiteral("\" ") + LanguageApplier::Of(form).FileDoesntExist;
    Dialogs::Warning(&form, name);
}

}  // namespace zv
