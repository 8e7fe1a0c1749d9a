// TFindFile: collects the full paths of the files whose names match a pattern, in one folder or
// breadth-first through a folder tree, then calls AfterExecute.
// Linux meaning of the attributes: hidden = the name starts with '.'; read-only, system, archive
// and volume have no effect (plain files always count); directories are listed only with
// ffDirectory. Patterns (* and ?) match without regard to the case of A to Z, and "*.*" matches
// every name. Within one folder names come in byte order, so a scan is repeatable.
// Thread: an instance belongs to one thread; separate instances may search at the same time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum TFileAttr { ffReadOnly, ffHidden, ffSystem, ffVolumeID, ffDirectory, ffArchive };

// A set of TFileAttr: bit (1 << attribute).
using TFileAttrs = unsigned;
constexpr TFileAttrs FileAttrBit(TFileAttr a) {
    return 1u << a;
}

class TFindFile {
  public:
    bool Recurse() const { return recurse_; }
    void SetRecurse(bool v) { recurse_ = v; }
    // With or without a trailing '/'.
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& v) { directory_ = v; }
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& v) { filter_ = v; }
    const std::vector<std::string>& Files() const { return files_; }
    void SetFiles(const std::vector<std::string>& v) { files_ = v; }
    TFileAttrs Attributes() const { return attributes_; }
    void SetAttributes(TFileAttrs v) { attributes_ = v; }
    void SetAfterExecute(std::function<void(TFindFile&)> handler) { afterExecute_ = std::move(handler); }

    // Clears Files, searches Directory (unless it is empty), then calls AfterExecute.
    void Execute();
    // Adds the matching entries of one folder.
    void SearchCurrentDirectory(const std::string& folder);
    // Breadth-first: the start folder's files, then those of its subfolders, then one level deeper.
    // Every subfolder is walked, hidden or not; a folder reached twice through links is walked once.
    void SearchRecursive(const std::string& folder);
    // Appends the folder's subfolders (full paths, no trailing '/') to list; always true.
    bool FindSubDirectory(std::vector<std::string>& list, const std::string& folder);

    // The pattern test used for names.
    static bool MatchesFilter(std::string_view name, std::string_view pattern);

  private:
    bool recurse_ = false;
    std::string directory_;
    std::string filter_ = "*.*";
    std::vector<std::string> files_;
    TFileAttrs attributes_ =
        FileAttrBit(ffReadOnly) | FileAttrBit(ffHidden) | FileAttrBit(ffSystem) | FileAttrBit(ffArchive);
    std::function<void(TFindFile&)> afterExecute_;
};
