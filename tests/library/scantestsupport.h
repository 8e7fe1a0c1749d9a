// Shared by the scan tests: a library grid with the library's columns and a generated folder
// tree of MP3 files (tagged, untagged, refused).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <map>
#include <string>

#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "library/libraryscanner.h"
#include "library/qvid3.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace scantest {

// The library as the main window keeps it (a library file in a folder of its own), with counts
// of how often the scan saved it and made it empty.
struct TestLibrary {
    zv::SortGridCore grid;
    zv::LibraryDatabase db{grid};
    int saves = 0;
    int creates = 0;
    bool saveFails = false;

    explicit TestLibrary(const QString& appDir) {
        db.ConfigureGrid();
        const auto result = db.LoadDatabase((appDir + '/').toStdString());
        EXPECT_EQ(result.outcome, zv::LibraryLoadResult::Outcome::Created);
    }
    void Create() {
        ++creates;
        grid.Clear();
        db.CreateDatabase();
    }
    bool Save() {
        ++saves;
        return !saveFails && db.SaveDatabase();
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
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = lengthMs;
    recipe.sampleRate = 22050;
    recipe.channels = 1;
    recipe.bitrate = 32;
    recipe.artist = artist;
    recipe.title = title;
    recipe.album = album;
    recipe.genre = genre;
    recipe.year = artist.empty() && title.empty() ? "" : "1999";
    recipe.tags = zvtest::Mp3Tags::Both;
    return zvtest::MakeMp3(recipe);
}

inline std::string Put(const std::string& source, const QString& root, const std::string& relative) {
    const QString path = root + '/' + QString::fromStdString(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return zvtest::CopyFixture(source, QFileInfo(path).absolutePath().toStdString(),
                               QFileInfo(path).fileName().toStdString());
}

}  // namespace scantest
