/*
 * Keeps each file's loudness, peak and outro seconds in a map and stores it as text: an ID line,
 * then one tab-separated line per path. Load skips bad lines and treats a missing or unopenable
 * file as an empty record. Only a wrong first line makes it fail. Save rewrites the whole file at
 * path_ through WriteFileAtomically.
 */
#include "analysis/analysisrecord.h"

#include <QFile>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/textfile.h"

namespace zv::analysis {

namespace {

// Paths are bytes: the file is read and written as bytes, one LF-ended line per file, so a name
// that is not UTF-8 comes back exactly as it went in.
std::string Number(double v) {
    // Every non-finite value, NaN and +inf included, is written as "-inf". Others get two
    // decimals, e.g. -14.237 becomes "-14.24".
    if (!std::isfinite(v)) return "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

bool ParseNumber(const std::string& text, double& v) {
    if (text == "-inf") {
        v = -INFINITY;
        return true;
    }
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    // The whole text must parse to a finite number. Only "-inf" maps back to negative infinity.
    return !text.empty() && end && *end == '\0' && std::isfinite(v);
}

}  // namespace

std::string AnalysisRecord::FilePath(const std::string& appDir) {
    std::string dir = appDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    // For example, "dir" and "dir/" both give "dir/data/analysis.dat".
    return dir + "data/analysis.dat";
}

const RecordedAnalysis* AnalysisRecord::Find(const std::string& file) const {
    auto it = entries_.find(file);
    return it == entries_.end() ? nullptr : &it->second;
}

bool AnalysisRecord::Load(const std::string& path) {
    // path_ is kept even when loading fails, so a later Save writes to it.
    path_ = path;
    entries_.clear();
    QFile f(QString::fromStdString(path));
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QByteArray bytes = f.readAll();
    const std::string text(bytes.constData(), size_t(bytes.size()));
    size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first) {
            first = false;
            if (line != kFileID) return false;
            continue;
        }
        // path \t loudness \t peak \t outro; the path is everything before the last three tabs.
        size_t t3 = line.rfind('\t');
        // Searching from the end lets a path hold tabs, e.g. "a\tb.mp3\t-14.20\t-0.50\t3.75" gives
        // the path "a\tb.mp3". A tab at index 0 would leave an empty path.
        if (t3 == std::string::npos || t3 == 0) continue;
        size_t t2 = line.rfind('\t', t3 - 1);
        if (t2 == std::string::npos || t2 == 0) continue;
        size_t t1 = line.rfind('\t', t2 - 1);
        if (t1 == std::string::npos || t1 == 0) continue;
        RecordedAnalysis a;
        if (!ParseNumber(line.substr(t1 + 1, t2 - t1 - 1), a.loudness) ||
            !ParseNumber(line.substr(t2 + 1, t3 - t2 - 1), a.peak) ||
            !ParseNumber(line.substr(t3 + 1), a.outro))
            continue;
        // A path listed twice keeps the values of its last line.
        entries_[line.substr(0, t1)] = a;
    }
    return true;
}

bool AnalysisRecord::Save(std::string* error) const {
    std::string text = std::string(kFileID) + "\n";
    for (const auto& [file, a] : entries_)
        text += file + '\t' + Number(a.loudness) + '\t' + Number(a.peak) + '\t' + Number(a.outro) + '\n';
    return WriteFileAtomically(path_, text, error);
}

}  // namespace zv::analysis
