#include "app/mainwindowstart.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "app/mainform.h"
#include "app/mainkeyboard.h"
#include "app/mainlayout.h"
#include "app/proginfo.h"
#include "app/splashform.h"
#include "app/startplaylist.h"
#include "app/windowgeometry.h"
#include "app/windowlooks.h"
#include "app/xfader.h"
#include "core/fileio.h"
#include "dialogs/dialogservice.h"
#include "options/options.h"

namespace zv {

namespace {

void EnsureFolder(TForm1& form, const QString& name, const QString& failureMessage) {
    const QString path = form.AppDir + name;
    if (QFileInfo(path).isDir()) return;
    if (!QDir().mkdir(path)) Dialogs::Warning(&form, failureMessage);
}

}  // namespace

void MainWindowStart::Create(TForm1& form) {
    form.setWindowTitle(QStringLiteral("Zelvaron ") +
                        (form.splash_ ? form.splash_->VersionText() : QStringLiteral("v1.7.2")));
    form.SecSwitch->setCurrentIndex(4);

    SettingsModel& settings = form.settings_;
    if (!settings.ReadError().isEmpty())
        Dialogs::Warning(&form,
                         QStringLiteral("The settings file %1 could not be read (%2); the defaults are used.")
                             .arg(settings.FileName(), settings.ReadError()));
    ApplyGeometryAndBorder(form);
    form.SecSwitch->setCurrentIndex(settings.Values().Algemeen.AutomixSec);
    form.RandNum = settings.Values().Algemeen.RandNum;
    form.PlaylistView->Core().Shuffle.SetCount(form.RandNum);

    form.LibraryPanel->LoadLibrary(form.AppDir);
    EnsureFolder(form, QStringLiteral("lists"), QStringLiteral("Can't create \"lists\" directory!"));

    // Players: the output devices are listed (the options fill their device boxes from the
    // notices), and the position ranges match the position sliders.
    form.Player1->OutputModulesList();
    form.DataPlayer->SetInputPositionRange(30);
    form.Player1->SetInputPositionRange(164);
    form.Player2->SetInputPositionRange(164);
}

void MainWindowStart::ApplyGeometryAndBorder(TForm1& form) {
    // Geometry: placed at once, the size cut to the screen.
    const QSize screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry().size()
                             : QSize(1024, 768);
    const Settings& stored = form.settings_.Values();
    const WindowSettings& win = stored.Window;
    const QRect box = FitWindowToScreen(QRect(win.Left, win.Top, win.Width, win.Height), screen);
    form.move(box.topLeft());
    form.resize(box.size());

    // Border: sizeable or fixed, with or without a minimise icon.
    const bool sizeable = stored.Algemeen.Sizeable == 1;
    const bool minimize = stored.Algemeen.Minimize != 0;
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    if (minimize) flags |= Qt::WindowMinimizeButtonHint;
    if (sizeable) {
        flags |= Qt::WindowMaximizeButtonHint;
        form.setMinimumSize(0, 0);
        form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        form.setFixedSize(form.size());
    }
    form.setWindowFlags(flags);
}

void MainWindowStart::Activate(TForm1& form) {
    if (form.Activated || form.shutDown_) return;
    form.Activated = true;  // set first: the steps below may open modal windows that re-activate us

    // The skin's images and colours are applied first (no skin chosen yet: the default colours).
    zv::WindowLooks::Of(form).FormCreateBMPs();

    const AppWindows& windows = form.Windows();
    // Crossfader window: centred over the main window's client area, 60 pixels below its top.
    if (windows.XFader) windows.XFader->move(form.width() / 2 - windows.XFader->width() / 2, form.y() + 60);
    form.hintsOn_ = false;
    if (windows.Options) windows.Options->ResetClick();
    form.Decks().ApplySettings();
    if (windows.ProgInfo && form.splash_) {
        windows.ProgInfo->Label1->setText(form.splash_->VersionText());
        windows.ProgInfo->Image1->setPixmap(form.splash_->Picture());
    }
    form.ShowHintBar();

    const Settings& stored = form.settings_.Values();
    if (stored.Algemeen.Maximized == 1) form.setWindowState(form.windowState() | Qt::WindowMaximized);
    LetBarsShrink(form.PlaylistPanel);
    ShareMainSplit(form.Splitter1, stored.Window.Playlist);
    if (stored.Window.Tree > 0) form.LibraryPanel->SetTreeWidth(stored.Window.Tree);

    // The library view's genre filter box is filled here once it exists.
    form.Jingles->LoadList(form.AppDir);
    if (form.AutomixAtStart) form.SetAutomix(true);
    LoadStartPlaylist(form);

    // Nobody is there to fill an empty library when the program plays without a window.
    if (form.LibraryPanel->LibraryIsEmpty() && !form.shutDown_ && !form.Unattended) {
        // The splash stays on top: out of the way of the maintenance window.
        if (form.splash_) form.splash_->hide();
        form.EditDatabaseClick();
    }
    if (form.shutDown_) return;

    form.Keyboard->Control().SetHotKeys();
    form.activationFinished_ = true;
    if (form.splash_) {
        form.splash_->close();
        form.splash_->deleteLater();
        form.splash_ = nullptr;
    }
}

void MainWindowStart::LoadStartPlaylist(TForm1& form) {
    // The playlist named on the command line (its first entry goes to a deck), else the last one.
    const StartPlaylist start = ChooseStartPlaylist(form.playlistParameter_, form.AppDir);
    if (!start.problem.isEmpty() && !form.shutDown_) Dialogs::Warning(&form, start.problem);
    if (!start.path.isEmpty()) form.PlaylistView->LoadPlaylist(start.path);
    // A playlist file that is there but cannot be read is never saved over.
    form.playlistLoaded_ = start.path.isEmpty() || !QFileInfo::exists(start.path) ||
                           ReadWholeFile(start.path.toStdString()).has_value();
    // With --automix the last playlist plays from its first entry too.
    if (!start.path.isEmpty() && !form.shutDown_ && (start.fromCommandLine || form.AutomixAtStart) &&
        form.PlaylistView->Playlist->RowCount() > 1) {
        form.PlaylistView->Playlist->MoveTo(0, 1);
        form.PlaylistView->PlaylistDblClick(form.PlaylistView->Playlist);
    }
}

}  // namespace zv
