#include "library/structurerules.h"

#include <algorithm>

#include "core/textfile.h"

namespace {

// Characters, not bytes: a rule with accented letters sorts by what the operator sees.
size_t CharacterCount(std::string_view text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// The file extension in a path may be in any case (*.mp3 finds "SONG.MP3" too).
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t k = 0; k < prefix.size(); ++k) {
        char a = text[k], b = prefix[k];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

size_t KeywordLength(int code) {
    return code == TStructureRules::kArtist || code == TStructureRules::kIgnore ? 6 : 5;
}

void Store(int code, std::string value, StructureFields& fields) {
    switch (code) {
        case TStructureRules::kArtist:
            fields.artist = std::move(value);
            break;
        case TStructureRules::kTitle:
            fields.title = std::move(value);
            break;
        case TStructureRules::kGenre:
            fields.genre2 = std::move(value);
            break;
        default:
            break;  // Ignore: the part carries nothing
    }
}

}  // namespace

TStructureRules::TStructureRules() : items_(DefaultRules()) {}

const std::vector<std::string>& TStructureRules::DefaultRules() {
    static const std::vector<std::string> rules = {
        "Ignore\\Ignore\\Artist - Title.mp3",
        "Ignore\\Artist\\Title.mp3",
        "Ignore\\Artist - Title.mp3",
        "Artist - Title.mp3",
        "Artist\\Title.mp3",
    };
    return rules;
}

bool TStructureRules::LoadFromFile(const std::string& path) {
    auto lines = zv::ReadTextLines(path);
    if (!lines) return false;
    items_ = std::move(*lines);
    return true;
}

bool TStructureRules::SaveToFile(const std::string& path) const {
    return zv::WriteFileAtomically(path, zv::JoinLinesCrLf(items_));
}

void TStructureRules::Remove(int index) {
    if (index >= 0 && index < static_cast<int>(items_.size())) items_.erase(items_.begin() + index);
}

void TStructureRules::SortStruct() {
    std::stable_sort(items_.begin(), items_.end(), [](const std::string& a, const std::string& b) {
        return CharacterCount(a) > CharacterCount(b);
    });
}

int TStructureRules::Apply(const std::string& relativePath, StructureFields& fields) const {
    const std::string path = RuleFormOfPath(relativePath);
    for (size_t i = 0; i < items_.size(); ++i)
        if (CheckStructure(items_[i], path, fields)) return static_cast<int>(i);
    return -1;
}

int TStructureRules::FindStructure(std::string_view text) {
    if (StartsWith(text, "Artist")) return kArtist;
    if (StartsWith(text, "Title")) return kTitle;
    if (StartsWith(text, "Genre")) return kGenre;
    if (StartsWith(text, "Ignore")) return kIgnore;
    if (StartsWith(text, ".mp3")) return kMp3;
    return kLiteral;
}

int TStructureRules::CountDirs(std::string_view text) {
    int n = static_cast<int>(std::count(text.begin(), text.end(), '\\'));
    if (!text.empty() && text.back() == '\\') --n;
    return n;
}

std::string TStructureRules::RuleFormOfPath(std::string_view relativePath) {
    std::string p(relativePath);
    std::replace(p.begin(), p.end(), '/', '\\');
    return p;
}

bool TStructureRules::CheckStructure(std::string_view rule, std::string_view path, StructureFields& fields) {
    for (;;) {
        if (rule.empty() || path.empty()) return false;
        // The number of folder levels must agree at every step.
        if (CountDirs(rule) != CountDirs(path)) return false;
        const int code = FindStructure(rule);
        if (code == kMp3) return true;
        if (code != kLiteral) break;
        // A literal character of the rule stands for whatever character the path has there.
        rule.remove_prefix(1);
        path.remove_prefix(1);
    }

    const int code = FindStructure(rule);
    const size_t after = KeywordLength(code);  // the rule's text right after the keyword
    size_t next = after;
    int nextCode = kLiteral;
    // The next keyword, never starting on the rule's last character.
    for (; next + 1 < rule.size(); ++next) {
        nextCode = FindStructure(rule.substr(next));
        if (nextCode != kLiteral) break;
    }
    if (nextCode == kLiteral) return true;  // nothing follows the keyword: nothing to store

    // The keyword's value is the shortest piece of the path up to the separator: the literal
    // text between the two keywords, or the extension when ".mp3" follows.
    const bool endsInExtension = nextCode == kMp3;
    const std::string_view separator =
        endsInExtension ? std::string_view(".mp3") : rule.substr(after, next - after);
    for (size_t j = 0; j + 1 < path.size(); ++j) {
        const std::string_view rest = path.substr(j);
        if (!(endsInExtension ? StartsWithNoCase(rest, separator) : StartsWith(rest, separator))) continue;
        Store(code, std::string(path.substr(0, j)), fields);
        if (endsInExtension) return true;
        return CheckStructure(rule.substr(next), path.substr(j + separator.size()), fields);
    }
    return false;
}
