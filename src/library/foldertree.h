// The folder tree's nodes without widgets: node 0 is the library ("Database"), node 1 the
// computer with "/", the home folder and the mounted volumes below it; folder nodes read their
// subfolders when first expanded. Selecting a node reports a path: the folder's path, "Database"
// for the library node, the previous path for the computer node. TDirTreeView
// (ui/dirtreeview.h) shows it. UI thread only.
#pragma once

#include <string>
#include <vector>

namespace zv {

class FolderTree {
  public:
    static constexpr const char* kDatabasePath = "Database";
    static constexpr int kLibraryNode = 0;
    static constexpr int kComputerNode = 1;

    struct Node {
        int parent = -1;
        std::string caption;        // shown (UTF-8; a name that is not UTF-8 shown as best it can)
        std::string path;           // the folder's path with a trailing '/'; empty for the top nodes
        bool isFolder = false;      // false for the library and computer nodes
        bool hasChildren = false;   // shows an expand button
        bool childrenRead = false;  // the subfolders were read once
        std::vector<int> children;
    };

    // `roots` are the computer's folders, each as {caption, path}; when empty, "/", the home
    // folder and the mounted volumes are used.
    explicit FolderTree(std::vector<std::pair<std::string, std::string>> roots = {});

    const Node& At(int node) const { return nodes_[static_cast<size_t>(node)]; }
    int Count() const { return static_cast<int>(nodes_.size()); }

    // Whether the node may expand; reads a folder's subfolders the first time (sorted by name,
    // hidden ones left out, each probed for an expand button). A folder that cannot be read, or
    // that vanished, has no subfolders and refuses to expand; no message.
    bool Expand(int node);
    // Selecting a node: returns the path reported (see above).
    const std::string& Select(int node);
    const std::string& Path() const { return path_; }

    // The library node's caption (language); the reported path stays "Database".
    void SetDBName(const std::string& name) { nodes_[kLibraryNode].caption = name; }
    const std::string& DBName() const { return nodes_[kLibraryNode].caption; }

    // The computer's folders: "/", the home folder, the mounted volumes (no duplicates, no
    // pseudo file systems).
    static std::vector<std::pair<std::string, std::string>> ComputerFolders();
    // Subfolders of `path` (names, sorted; hidden ones left out). With `probe` it stops at the
    // first. Unreadable: empty.
    static std::vector<std::string> Subfolders(const std::string& path, bool probe);

  private:
    int Add(int parent, std::string caption, std::string path, bool isFolder);

    std::vector<Node> nodes_;
    std::string path_ = kDatabasePath;
};

}  // namespace zv
