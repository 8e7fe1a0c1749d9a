/*
 * Turns the argument list into a CommandLine. Known long options set flags or take the next
 * argument as their value. Unknown long options set an error. Single-dash options are skipped
 * together with a value that may follow them, and the first remaining argument becomes the
 * playlist. After the loop, invalid combinations set an error, but only when no earlier error was
 * recorded.
 */
#include "app/commandline.h"

namespace zv {

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine cl;
    bool havePlaylist = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--scan" || a == "--id") {
            // A missing value records an error and the loop goes on, so later arguments are still
            // parsed. A later error overwrites this one.
            if (i + 1 >= arguments.size()) {
                cl.error = QStringLiteral("%1 needs a value").arg(a);
                continue;
            }
            (a == "--scan" ? cl.scanFolder : cl.scanId) = arguments[++i];
        } else if (a == "--analyse" || a == "--analyze") {
            cl.analyse = true;
        } else if (a == "--force") {
            cl.force = true;
        } else if (a == "--automix") {
            cl.automix = true;
        } else if (a.startsWith("--")) {
            // Options of other tools (Qt's -style etc. come with one dash) are never a playlist.
            cl.error = QStringLiteral("unknown option %1").arg(a);
        } else if (a.startsWith('-') && a.size() > 1) {
            // Qt's own options such as -platform take a value; QApplication handles them.
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith('-')) ++i;
        } else if (!havePlaylist) {
            cl.playlist = a;
            havePlaylist = true;
        }
    }
    // A parse error found earlier takes precedence over these combination checks.
    if (cl.force && !cl.analyse && cl.error.isEmpty())
        cl.error = QStringLiteral("--force goes with --analyse");
    if (cl.automix && (cl.analyse || !cl.scanFolder.isEmpty()) && cl.error.isEmpty())
        cl.error = QStringLiteral("--automix cannot go with --scan or --analyse");
    return cl;
}

// The --help text; it names the option spellings that ParseCommandLine accepts.
QString UsageText() {
    return QStringLiteral(
        "Usage: zelvaron [PLAYLIST]\n"
        "       zelvaron --automix [PLAYLIST]\n"
        "       zelvaron --scan FOLDER [--id NAME]\n"
        "       zelvaron --analyse [--force]\n"
        "\n"
        "A two-deck MP3 player for disc jockeys and for unattended background music.\n"
        "\n"
        "  PLAYLIST         a playlist (.npl or .m3u) to load at start; its first entry is\n"
        "                   opened in a deck. Without it the last playlist is loaded.\n"
        "  --automix        start with automix on: the playlist (or the last one) is loaded\n"
        "                   and mixed from its first entry on. Without a display (neither\n"
        "                   DISPLAY nor WAYLAND_DISPLAY set) it plays without a window, as a\n"
        "                   background-music service; SIGTERM ends it in good order\n"
        "  --scan FOLDER    add the MP3 files of FOLDER and its subfolders to the library\n"
        "                   without opening a window, then exit\n"
        "  --id NAME        the ID name given to the scanned files (default: the folder's name)\n"
        "  --analyse        measure the loudness, silence and fade-out of the library's\n"
        "                   tracks and fill in their Gain and Outro without opening a\n"
        "                   window, then exit; tracks done before are skipped, and a Gain\n"
        "                   or Outro set by hand (or in the file's tag) is kept\n"
        "  --force          with --analyse: analyse every track again and overwrite\n"
        "                   Gain and Outro\n"
        "  --help           show this text and exit\n"
        "  --version        show the version and exit\n"
        "\n"
        "Files: the program folder is $ZELVARON_HOME, else the program's own folder when it\n"
        "is writable, else ~/.local/share/zelvaron; settings are in\n"
        "~/.config/zelvaron/zelvaron.ini.\n");
}

}  // namespace zv
