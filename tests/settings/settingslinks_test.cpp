// The settings file where its name is a link, a FIFO or a device.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <functional>

#include "settings/settingsmodel.h"
#include "support/testenv.h"

namespace {

// Only a symlink to a regular file may be read and written, through the link. A FIFO, a link to a
// FIFO or a link to a device must give defaults, a read error and a failed save. In every case the
// path keeps its file type.
TEST(SettingsLinks, LinkedFileIsUsedThroughTheLinkAndAnythingElseIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const QString& dir, const QString& ini)> make;
        bool usable;
    };
    // A fatal ASSERT inside this lambda returns only from the lambda, not from the test.
    const auto link = [](const QString& target, const QString& ini) {
        ASSERT_EQ(::symlink(target.toLocal8Bit().constData(), ini.toLocal8Bit().constData()), 0);
    };
    const Case cases[] = {
        {"link to a file",
         [&](const QString& dir, const QString& ini) {
             zvtest::WriteFile(dir + "/real.ini", "[Window]\nWidth=800\n");
             link(dir + "/real.ini", ini);
         },
         true},
        {"FIFO",
         [](const QString&, const QString& ini) {
             ASSERT_EQ(::mkfifo(ini.toLocal8Bit().constData(), 0600), 0);
         },
         false},
        {"link to a FIFO",
         [&](const QString& dir, const QString& ini) {
             ASSERT_EQ(::mkfifo((dir + "/pipe").toLocal8Bit().constData(), 0600), 0);
             link(dir + "/pipe", ini);
         },
         false},
        {"link to a device", [&](const QString&, const QString& ini) { link("/dev/null", ini); }, false},
    };
    for (const Case& c : cases) {
        const QString dir = zvtest::MakeTempDir("ini");
        const QString ini = dir + "/zelvaron.ini";
        c.make(dir, ini);
        // lstat inspects the link itself, not its target.
        struct stat before {};
        ASSERT_EQ(::lstat(ini.toLocal8Bit().constData(), &before), 0);
        zv::SettingsModel settings(ini);
        settings.Load();  // a FIFO would hang here if it were opened for reading
        // 640 is the default Width, and 800 is the value in real.ini.
        EXPECT_EQ(settings.Values().Window.Width, c.usable ? 800 : 640) << c.what;
        EXPECT_EQ(settings.ReadError().isEmpty(), c.usable) << c.what;
        settings.Values().Window.Width = 1024;
        QString error;
        EXPECT_EQ(settings.Save(&error), c.usable) << c.what << ": " << error.toStdString();
        struct stat after {};
        ASSERT_EQ(::lstat(ini.toLocal8Bit().constData(), &after), 0);
        // The same file type before and after shows the save did not replace the link or FIFO with
        // a plain file.
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << c.what << ": replaced";
        if (c.usable) {
            zv::SettingsModel again(ini);
            again.Load();
            EXPECT_EQ(again.Values().Window.Width, 1024) << c.what;
            // The new value lands in the target, so the write went through the link.
            EXPECT_NE(zvtest::ReadFile(dir + "/real.ini").find("Width=1024"), std::string::npos);
        }
    }
    // /dev/null is still a character device, so the device case left it alone.
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

}  // namespace
