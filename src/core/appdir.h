// Where the program keeps its files. Call from the UI thread at start-up; the results are then
// plain values that any thread may read.
#pragma once

#include <QString>

namespace zv {

// The program's folder for its data (data/, lists/, skins/, language files, background images,
// zelvaron.npl), with a trailing '/':
//  1. $ZELVARON_HOME when set (made when missing);
//  2. else the executable's folder when it is writable and not an installed program (a build
//     tree, a portable copy);
//  3. else $XDG_DATA_HOME/zelvaron/ (by default ~/.local/share/zelvaron/).
// An installed program is one whose shipped assets lie in ../share/zelvaron beside its bin
// folder: it never writes into its bin folder, even when run by root.
QString ResolveAppDir();
// The same for a program whose executable lies in exeDir.
QString ResolveAppDirFor(const QString& exeDir);

// The settings file: $XDG_CONFIG_HOME/zelvaron/zelvaron.ini (by default ~/.config/zelvaron/).
QString SettingsFilePath();

// Folder of the shipped assets (language files, skins, images): assets/ beside the program (a
// build tree, a portable copy), else share/zelvaron of the installed program, else the first
// zelvaron/ folder of $XDG_DATA_DIRS. Empty when there is none.
QString ShippedAssetsDir();
// The same for a program whose executable lies in exeDir.
QString ShippedAssetsDirFor(const QString& exeDir);

// Copies every shipped asset that is missing in appDir into it (never overwrites a file the
// user may have changed). Returns the number of files copied.
int CopyMissingAssets(const QString& assetsDir, const QString& appDir);

// Removes the temporary files an atomic write left behind when the program was killed at the
// moment of its rename: all of them in the program folder, data/ and lists/ (call only while
// holding the program folder's lock), and those older than a minute in the settings folder,
// which other program folders may share. Returns how many were removed.
int RemoveStaleTempFilesAtStart(const QString& appDir);

}  // namespace zv
