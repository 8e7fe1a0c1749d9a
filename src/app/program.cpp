#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/analysisrunner.h"
#include "app/mainform.h"
#include "app/proginfo.h"
#include "app/scaninfo.h"
#include "app/shutdownsignals.h"
#include "app/singleinstance.h"
#include "app/splashform.h"
#include "app/unattendeddialogs.h"
#include "app/xfader.h"
#include "core/appdir.h"
#include "dialogs/dialogservice.h"
#include "editor/ui/editdata.h"
#include "library/ui/editdatabase.h"
#include "options/options.h"
#include "security/ui/changepassword.h"
#include "security/ui/password.h"
#include "settings/settingsmodel.h"

namespace zv {

namespace {

// The program folder cannot hold the lock (read-only, full): said on standard error and in a
// message box, which a signal from the system closes like any other.
int ReportUnwritableAppDir(int& argc, char** argv, const QString& appDir, const QString& problem) {
    const QString text =
        QStringLiteral("Zelvaron cannot start: the program folder %1 cannot be written (%2).")
            .arg(appDir, problem);
    std::fprintf(stderr, "zelvaron: %s\n", text.toLocal8Bit().constData());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvaron"));
    ShutdownSignals shutdownSignals;
    QObject::connect(&shutdownSignals, &ShutdownSignals::ShutdownRequested,
                     [] { Dialogs::GiveWayToClose(); });
    Dialogs::Warning(nullptr, text);
    return 1;
}

}  // namespace

int RunProgram(int& argc, char** argv, const CommandLine& commandLine) {
    // A background-music box without a display: no window, messages on standard error.
    const bool unattended = commandLine.automix && RunsWithoutDisplay();
    const QString appDir = ResolveAppDir();
    SingleInstance instance(appDir);
    if (!instance.Acquired()) {
        if (instance.Problem().isEmpty()) return 0;  // another copy owns this program folder
        if (unattended) {
            std::fprintf(stderr, "zelvaron: the program folder %s cannot be written (%s)\n",
                         appDir.toLocal8Bit().constData(), instance.Problem().toLocal8Bit().constData());
            return 1;
        }
        return ReportUnwritableAppDir(argc, argv, appDir, instance.Problem());
    }
    RemoveStaleTempFilesAtStart(appDir);

    if (unattended) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        std::fprintf(stderr,
                     "zelvaron: no display (DISPLAY and WAYLAND_DISPLAY are not set): automix plays "
                     "without a window on Qt's offscreen platform\n");
        std::fflush(stderr);
        Dialogs::SetBackend(std::make_unique<UnattendedDialogs>());
    }
    QApplication app(argc, argv);
    // No display name: the window system would add it to every caption ("Zelvaron v1.7.2 —
    // Zelvaron"); message boxes take the application name instead.
    QApplication::setApplicationName(QStringLiteral("Zelvaron"));
    // The desktop entry's name: docks and task bars find the icon and the menu entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("zelvaron"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("zelvaron"), QIcon(QStringLiteral(":/zelvaron/zelvaron.png"))));
    QApplication::setQuitOnLastWindowClosed(false);
    CopyMissingAssets(ShippedAssetsDir(), appDir);

    // Signals are caught from here on; one that comes before the main window exists closes it
    // as soon as it does. Any message box showing then (a damaged library at start) gives way
    // at once, and so does every later one.
    ShutdownSignals shutdownSignals;
    TForm1* mainForm = nullptr;
    bool shutdownPending = false;
    QObject::connect(&shutdownSignals, &ShutdownSignals::ShutdownRequested, [&] {
        Dialogs::GiveWayToClose();
        if (mainForm)
            mainForm->ShutdownNow();
        else
            shutdownPending = true;
    });

    try {
        TSplashForm* splash = nullptr;
        if (!unattended) {
            splash = new TSplashForm;
            splash->show();
            splash->repaint();
            QApplication::processEvents();
        }

        // The windows, in the order they are created; each lives until the program ends and
        // they are destroyed in reverse order.
        // The settings: read once here; every window reads and writes them through this model.
        SettingsModel settings;
        settings.Load();
        auto form = std::make_unique<TForm1>(splash, appDir, commandLine.playlist, settings);
        form->AutomixAtStart = commandLine.automix;
        form->Unattended = unattended;
        AppWindows w;
        auto options = std::make_unique<TOptions>(settings, appDir);
        auto editData = std::make_unique<TEditData>(form.get());
        auto editDatabase = std::make_unique<TEditDatabase>(form.get());
        auto changePassword = std::make_unique<TChangePassword>(appDir, form.get());
        auto password = std::make_unique<TPassword>(appDir, form.get());
        auto scanInfo = std::make_unique<TScanInfo>(form.get());
        auto progInfo = std::make_unique<TProgInfo>();
        auto xfader = std::make_unique<TXFader>(form.get());
        editDatabase->SetLibrary(form->Library.get());
        editDatabase->SetScanInfo(scanInfo.get());
        // The library's loudness analysis: the maintenance window's button and the library pop-up.
        auto analysis = std::make_unique<AnalysisRunner>(*form->Library, appDir, settings, form->statusBar());
        editDatabase->OnAnalyse = [a = analysis.get()] { a->StartAll(); };
        form->LibraryPanel->AddMenuEntry(analysis->PopupAction(), LibraryView::MenuGroup::Player);
        w.Options = options.get();
        w.EditData = editData.get();
        w.EditDatabase = editDatabase.get();
        w.ChangePassword = changePassword.get();
        w.Password = password.get();
        w.ScanInfo = scanInfo.get();
        w.ProgInfo = progInfo.get();
        w.XFader = xfader.get();
        form->SetWindows(w);

        QObject::connect(form.get(), &TForm1::Closed, &app, &QApplication::quit, Qt::QueuedConnection);
        mainForm = form.get();
        if (shutdownPending) {
            form->ShutdownNow();
        } else {
            if (unattended)  // never shown: the first activation comes from the event loop
                QTimer::singleShot(0, form.get(), &TForm1::FormActivate);
            else
                form->show();
            app.exec();
        }
        mainForm = nullptr;
        // A running analysis stops before the library it works on goes; what it found since its
        // last save is simply found again next time.
        analysis.reset();

        // Windows owned by the main window go with it; the rest in reverse order of creation.
        xfader.release();
        scanInfo.release();
        password.release();
        changePassword.release();
        editDatabase.release();
        editData.release();
        progInfo.reset();
        form.reset();
        options.reset();
    } catch (const std::exception& e) {
        Dialogs::Warning(nullptr, QString::fromLocal8Bit(e.what()));
    }
    return 0;
}

}  // namespace zv
