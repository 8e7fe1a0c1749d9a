// Structure rules: templates that read artist, title and genre out of a file's path relative to
// the scanned folder, for files whose tags do not name the artist.
//
// A rule is built from literal characters and the keywords "Artist", "Title", "Genre", "Ignore"
// and ".mp3" (case-sensitive), with "\" between folder levels, and ends in ".mp3"; for example
// "Ignore\Artist - Title.mp3". Rules keep "\" in their text so that data/struct.dat reads the same
// on every installation; a relative path is matched with its '/' turned into '\' (RuleFormOfPath).
//
// Widget-free. An instance belongs to one thread at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a rule can fill in. A rule stores into a field only where it matches a keyword, so a rule
// that fails half-way may still have stored something; a later rule overwrites what it matches.
struct StructureFields {
    std::string artist;
    std::string title;
    std::string genre2;
};

class TStructureRules {
  public:
    // Keyword codes of FindStructure.
    enum Keyword { kLiteral = -1, kMp3 = -2, kIgnore = 0, kArtist = 1, kTitle = 2, kGenre = 7 };

    // Starts with the five default rules.
    TStructureRules();

    static const std::vector<std::string>& DefaultRules();

    // Replaces the rules with the lines of the file when it can be read; a missing or unreadable
    // file leaves the rules as they are and returns false.
    bool LoadFromFile(const std::string& path);
    // Writes one rule per line (UTF-8, CR LF), replacing the file whole. False when it failed.
    bool SaveToFile(const std::string& path) const;

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items) { items_ = std::move(items); }
    void Add(const std::string& rule) { items_.push_back(rule); }
    // Removes the rule at index; an index out of range changes nothing.
    void Remove(int index);

    // Orders the rules longest first (in characters); rules of equal length keep their order.
    // Run at the start of every scan, so the most specific rule is tried first.
    void SortStruct();

    // Tries the rules in order on a relative path (with '/' or '\' between levels) and stops at
    // the first that matches. Returns that rule's index, or -1 when none matched (fields may
    // still hold what failing rules stored on their way).
    int Apply(const std::string& relativePath, StructureFields& fields) const;

    // Matches one rule against a relative path written with '\' between levels.
    static bool CheckStructure(std::string_view rule, std::string_view path, StructureFields& fields);
    // The keyword at the start of the text, or kLiteral.
    static int FindStructure(std::string_view text);
    // The number of '\' in the text, not counting one in its last position.
    static int CountDirs(std::string_view text);
    // A relative path as rules see it: '/' turned into '\'.
    static std::string RuleFormOfPath(std::string_view relativePath);

  private:
    std::vector<std::string> items_;
};
