// The main window's way into the track editor: "Edit info track(s)" (Shift+3) on the library
// grid opens the editor on the library's current row.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>

#include "app/mainform.h"
#include "app/trackeditorhost.h"
#include "core/appdir.h"
#include "dialogs/scripteddialogs.h"
#include "editor/ui/editdata.h"
#include "settings/settingsmodel.h"
#include "support/testenv.h"

namespace {

TEST(TrackEditorWiring, EditTrackOpensTheEditorOnTheLibraryRow) {
    zv::ScriptedDialogsGuard dialogs;
    QFile::remove(zv::SettingsFilePath());
    const QString appDir = zvtest::MakeTempDir("wiring") + '/';
    zv::SettingsModel settings;
    settings.Load();
    TForm1 form(nullptr, appDir, QString(), settings);
    TEditData editor(&form);
    AppWindows windows;
    windows.EditData = &editor;
    form.SetWindows(windows);

    ASSERT_TRUE(form.EditTrack);
    EXPECT_EQ(form.EditTrack->text(), "Edit info track(s)");
    EXPECT_EQ(form.EditTrack->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_3));
    EXPECT_TRUE(form.DBGrid->actions().contains(form.EditTrack));
    // A management function: closed (hidden and disabled) until the functions are opened.
    EXPECT_FALSE(form.EditTrack->isEnabled());
    EXPECT_FALSE(form.EditTrack->isVisible());
    form.Beheer(QStringLiteral("Open"));
    EXPECT_TRUE(form.EditTrack->isEnabled());

    form.Library->SetDBField("File", 1, "/nowhere/song.mp3");
    form.Library->SetDBField("Artist", 1, "Library artist");
    form.DBGrid->SetSelectRow(1, true);
    TrackEditorHost host(form);
    EXPECT_TRUE(host.LibraryShown());
    EXPECT_EQ(host.Library(), form.Library.get());
    EXPECT_EQ(host.SelectedFile(), "");

    QString shown;
    QMetaObject::invokeMethod(
        &editor,
        [&] {
            shown = editor.Artist->text();
            editor.CloseBtnClick();
        },
        Qt::QueuedConnection);
    form.EditTrack->trigger();
    EXPECT_EQ(shown, "Library artist");
    EXPECT_EQ(form.DBGrid->GetSelectRowCount(), 0);  // marks removed afterwards
}

}  // namespace
