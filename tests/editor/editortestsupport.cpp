/*
 * Builds on-disk fixtures for the editor tests and reads results back from disk or from an outside
 * tool. TestLibrary fills a grid through a LibraryDatabase and saves it, so StoredCell can reparse
 * the written file instead of trusting the grid in memory. OtherReaderFrames runs python3 with
 * mutagen and turns its "id=text" output lines into a map. LastBytes returns a file's tail, where
 * an ID3v1 tag would sit.
 */
#include "editortestsupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>

#include "core/textfile.h"
#include "grid/commalist.h"

namespace edtest {

TestLibrary::TestLibrary(const std::string& dir,
                         const std::vector<std::map<std::string, std::string>>& rows) {
    library = std::make_unique<zv::LibraryDatabase>(grid);
    library->ConfigureGrid();
    file = dir + "/data.dat";
    grid.SetDataFile(file);
    EXPECT_TRUE(library->CreateDatabase());
    // Row 0 holds the headers and data rows start at 1, hence i + 1 below. For example, no rows
    // gives 2 grid rows (one empty data row), and three rows give 4.
    grid.SetRowCount(std::max(static_cast<int>(rows.size()) + 1, 2));  // the empty library keeps one row
    for (size_t i = 0; i < rows.size(); ++i)
        for (const auto& [header, value] : rows[i])
            library->SetDBField(header, static_cast<int>(i) + 1, value);
    // The file must be on disk, because StoredCell and any code under test read it from there.
    EXPECT_TRUE(grid.SaveToFile());
}

std::string TestLibrary::StoredCell(int row, const std::string& header) const {
    const auto lines = zv::ReadTextLines(file);
    // In the saved file, line index 2 holds the headers and data rows follow from index 3. A file
    // with fewer than three lines cannot hold a header line.
    if (!lines || lines->size() < 3) return "<unreadable>";
    const std::vector<std::string> headers = zv::ParseCommaText((*lines)[2]);
    // File rows are matched by their first cell against the grid's key in column 0. A matched row
    // without that header gives an empty string; no match gives "<no row>".
    const std::string key = grid.Cells(0, row);
    for (size_t i = 3; i < lines->size(); ++i) {
        const std::vector<std::string> cells = zv::ParseCommaText((*lines)[i]);
        if (cells.empty() || cells[0] != key) continue;
        for (size_t c = 0; c < headers.size() && c < cells.size(); ++c)
            if (headers[c] == header) return cells[c];
        return {};
    }
    return "<no row>";
}

std::map<std::string, std::string> OtherReaderFrames(const std::string& path) {
    // Frames mutagen does not know (the gain, intro and outro frames) come as raw bytes: header,
    // encoding byte, text.
    static const char* kScript = R"(
import sys
from mutagen.id3 import ID3
t = ID3(sys.argv[1], translate=False)
print("version=2.%d" % t.version[1])
for f in t.values():
    if hasattr(f, "text"):
        print(f.FrameID + "=" + "/".join(str(x) for x in f.text))
for raw in t.unknown_frames:
    data = raw[10:]
    codec = ["latin-1", "utf-16", "utf-16-be", "utf-8"][data[0]]
    print(raw[:4].decode() + "=" + data[1:].decode(codec).rstrip("\x00"))
)";
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    // Makes Python print non-ASCII frame texts as UTF-8, which QString::fromUtf8 decodes below.
    env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    p.setProcessEnvironment(env);
    // The script runs with -c, so the file path reaches it as sys.argv[1].
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(kScript), QString::fromStdString(path)});
    std::map<std::string, std::string> frames;
    // After a 60-second timeout or a nonzero exit, the failure is recorded and an empty map is
    // returned, so the test goes on and fails on its lookups.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "mutagen could not read " << path << ": " << p.readAllStandardError().toStdString();
        return frames;
    }
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf('=');
        // The split is at the first '=', so values may contain '='. Lines with no key are skipped,
        // and a repeated frame ID keeps its last text.
        if (eq > 0) frames[line.left(eq).toStdString()] = line.mid(eq + 1).toStdString();
    }
    return frames;
}

std::string LastBytes(const std::string& path, size_t n) {
    const auto all = zv::ReadWholeFile(path);
    // A file shorter than n gives an empty string, not a shorter tail.
    if (!all || all->size() < n) return {};
    return all->substr(all->size() - n);
}

}  // namespace edtest
