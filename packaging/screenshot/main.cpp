// zelvaron-screenshot PROGRAM_FOLDER [PLAYLIST] OUTPUT.png [WIDTH HEIGHT]: opens the main window on
// a prepared program folder (as the program does at start) and saves a grab of it. Runs on the
// offscreen platform, so it needs no display. scripts/screenshot.sh prepares the folder.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/mainform.h"
#include "app/proginfo.h"
#include "app/xfader.h"
#include "dialogs/scripteddialogs.h"
#include "options/options.h"
#include "settings/settingsmodel.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: zelvaron-screenshot PROGRAM_FOLDER PLAYLIST OUTPUT.png [WIDTH HEIGHT]\n", stderr);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zelvaron"));
    // No message box may wait for an answer here: a question is answered with its default.
    zv::ScriptedDialogsGuard dialogs;
    QString appDir = QString::fromLocal8Bit(argv[1]);
    if (!appDir.endsWith('/')) appDir += '/';
    zv::SettingsModel settings;
    settings.Load();
    auto form = std::make_unique<TForm1>(nullptr, appDir, QString::fromLocal8Bit(argv[2]), settings);
    auto options = std::make_unique<TOptions>(settings, appDir);
    auto progInfo = std::make_unique<TProgInfo>();
    auto xfader = std::make_unique<TXFader>(form.get());
    AppWindows windows;
    windows.Options = options.get();
    windows.ProgInfo = progInfo.get();
    windows.XFader = xfader.get();
    form->SetWindows(windows);
    if (argc >= 6) form->resize(std::atoi(argv[4]), std::atoi(argv[5]));
    form->show();
    // Let the first activation (loading the playlist) and the layout settle before the grab.
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const bool saved = form->grab().save(QString::fromLocal8Bit(argv[3]));
    form->FormClose(false);
    if (!saved) std::fprintf(stderr, "zelvaron-screenshot: cannot write %s\n", argv[3]);
    return saved ? 0 : 1;
}
