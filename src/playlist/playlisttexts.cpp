/*
 * Small text helpers for the playlist: strict integer reading of cells, the track info text, and
 * path splitting at the last '/'. PlaylistSaveName and LowerExtension use that split so that a dot
 * in a folder name is never taken as an extension.
 */
#include "playlist/playlisttexts.h"

#include <charconv>

#include "core/timetext.h"

namespace zv::playlist {

std::optional<int32_t> ParseIntCell(std::string_view text) {
    // std::from_chars takes no leading '+', so one is stripped here; a second '+' or a lone "+" is
    // refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text such as "12a", a leading blank, and values outside int32 all give nullopt.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string TrackInfoText(std::string_view durationCell, std::string_view gainCell) {
    std::string text = "Duration: ";
    text += durationCell;
    text += "\nTime: ";
    text += zv::FormatMinSec(IntCellOrZero(durationCell));
    text += "\nGain: ";
    text += gainCell;
    return text;
}

namespace {
size_t NameStart(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}
}  // namespace

std::string PlaylistSaveName(std::string_view chosen, bool asM3u) {
    const size_t start = NameStart(chosen);
    const size_t dot = chosen.rfind('.');
    std::string name(chosen);
    // For "/a.b/list" the dot lies before the name start, so nothing is cut and the result is
    // "/a.b/list.npl".
    if (dot != std::string_view::npos && dot >= start) name.resize(dot);
    name += asM3u ? ".m3u" : ".npl";
    return name;
}

std::string LowerExtension(std::string_view path) {
    const size_t start = NameStart(path);
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < start) return {};
    std::string ext(path.substr(dot));
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

std::string FolderOf(std::string_view path) {
    return std::string(path.substr(0, NameStart(path)));
}

std::string FileNameOf(std::string_view path) {
    return std::string(path.substr(NameStart(path)));
}

}  // namespace zv::playlist
