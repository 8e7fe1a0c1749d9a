// Shared by the scan tests: a library grid with the library's columns and a generated folder
// tree of MP3 files (tagged, untagged, refused).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <map>
#include <string>

#include "libraryscanner.h"
#include "mp3fixtures.h"
#include "qvid3.h"
#include "sortgridcore.h"
#include "testenv.h"

namespace scantest {

// The library as the main window keeps it: 15 columns, the empty row of an empty library,
// saved sorted by artist.
struct TestLibrary {
    zv::SortGridCore grid;
    int saves = 0;
    int creates = 0;
    bool saveFails = false;

    explicit TestLibrary(const QString& dir) {
        grid.SetFileID("Zelvaron Database");
        grid.SetDataFile((dir + "/data.dat").toStdString());
        grid.SetSecondaryIndex("1,2");
        Create();
        creates = 0;
    }
    void Create() {
        ++creates;
        grid.Clear();
        grid.SetColCount(kLibraryColumnCount);
        grid.SetRowCount(2);
        const char* headers[] = {"File",  "Artist", "Title", "Album",    "Year", "Comment", "Genre 1",     "Genre 2",
                                 "Time",  "Intro",  "Outro", "ID",       "Duration", "Gain", "Played times"};
        for (int c = 0; c < kLibraryColumnCount; ++c) grid.SetCells(c, 0, headers[c]);
        for (int c = 0; c < kLibraryColumnCount; ++c) grid.SetCells(c, 1, "");
    }
    bool Save() {
        ++saves;
        if (saveFails) return false;
        grid.SortColumn(1);
        return grid.SaveToFile();
    }
    TLibraryScanner::SaveFn SaveFn() {
        return [this] { return Save(); };
    }
    TLibraryScanner::CreateFn CreateFn() {
        return [this] { Create(); };
    }
    // Row of a file, or -1.
    int RowOf(const std::string& path) const {
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.Cells(kColFile, r) == path) return r;
        return -1;
    }
    std::string Field(const std::string& path, int col) const {
        const int r = RowOf(path);
        return r < 0 ? std::string("<no row>") : grid.Cells(col, r);
    }
};

// A tone of the given length with the given tags.
inline std::string Tone(int lengthMs, const std::string& artist = {}, const std::string& title = {},
                        const std::string& album = {}, const std::string& genre = {}) {
    zvtest::Mp3Spec spec;
    spec.lengthMs = lengthMs;
    spec.sampleRate = 22050;
    spec.channels = 1;
    spec.bitrate = 32;
    spec.artist = artist;
    spec.title = title;
    spec.album = album;
    spec.genre = genre;
    spec.year = artist.empty() && title.empty() ? "" : "1999";
    spec.tags = zvtest::Mp3Tags::Both;
    return zvtest::MakeMp3(spec);
}

inline std::string Put(const std::string& source, const QString& root, const std::string& relative) {
    const QString path = root + '/' + QString::fromStdString(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return zvtest::CopyFixture(source, QFileInfo(path).absolutePath().toStdString(),
                               QFileInfo(path).fileName().toStdString());
}

}  // namespace scantest
