// AnalysisRecord: which library files have been analysed, and what was found, kept in
// data/analysis.dat beside the library. It lets a stopped analysis resume where it was (a file
// analysed once is not analysed again unless forced) without adding columns to the library.
// One line per file: the path, a tab, loudness (LUFS, "-inf" for silence), peak, outro seconds.
// UI thread only.
#pragma once

#include <string>
#include <unordered_map>

namespace zv::analysis {

struct RecordedAnalysis {
    double loudness = 0;
    double peak = 0;
    double outro = 0;
};

class AnalysisRecord {
  public:
    static constexpr const char* kFileID = "Zelvaron Analysis 1";

    // AppDir + "data/analysis.dat".
    static std::string FilePath(const std::string& appDir);

    // Reads the file; a missing or damaged file gives an empty record (the analysis is then
    // simply done again). False only when a file exists that is not a record.
    bool Load(const std::string& path);
    // Written whole and renamed into place. False (and `error` says why) when it could not be.
    bool Save(std::string* error = nullptr) const;

    bool Contains(const std::string& file) const { return entries_.count(file) != 0; }
    const RecordedAnalysis* Find(const std::string& file) const;
    void Set(const std::string& file, const RecordedAnalysis& a) { entries_[file] = a; }
    void Remove(const std::string& file) { entries_.erase(file); }
    size_t Size() const { return entries_.size(); }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    std::unordered_map<std::string, RecordedAnalysis> entries_;
};

}  // namespace zv::analysis
