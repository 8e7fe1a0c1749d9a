// The split between the playlist and the library on the main window. At the default 640-pixel
// window the playlist's button rows alone would take two thirds of it; their buttons may shrink
// to their captions' width so that the library keeps room for its columns. UI thread only.
#pragma once

class QSplitter;
class QWidget;

namespace zv {

// The library's share of the split when no playlist width is stored.
inline constexpr double kLibraryShare = 0.5;

// Lets the buttons and boxes of `panel`'s bars shrink below their caption's width.
void LetBarsShrink(QWidget* panel);
// Playlist `storedWidth` wide when one is stored (> 0), else the library gets kLibraryShare.
void ShareMainSplit(QSplitter* splitter, int storedWidth);

}  // namespace zv
