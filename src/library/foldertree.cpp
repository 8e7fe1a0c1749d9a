/*
 * Keeps the folder tree as a flat vector of nodes addressed by index, with each parent holding its
 * children's indices. The constructor adds the library node and the computer node first, so they
 * land at 0 and 1, then puts the root folders under the computer. Expand reads a folder's
 * subfolders only once and probes each child for a subfolder of its own to decide on its expand
 * button. Select records and returns the path to report.
 */
#include "library/foldertree.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QStorageInfo>
#include <algorithm>

namespace zv {

namespace {

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// A name shown in the tree; bytes that are not UTF-8 are shown as replacement characters.
std::string Caption(const std::string& name) {
    // The local 8-bit bytes are decoded to a QString and re-encoded as UTF-8 for display.
    return QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size())).toStdString();
}

// d_type answers directly when it is set; for links and unknown types, stat follows the link, so a
// link to a folder counts as one.
bool IsDirectory(const std::string& folder, const struct dirent* entry) {
    if (entry->d_type == DT_DIR) return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) return false;
    struct stat st {};
    return ::stat((folder + entry->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FolderTree::FolderTree(std::vector<std::pair<std::string, std::string>> roots) {
    // The order of the two calls makes their indices equal kLibraryNode (0) and kComputerNode (1).
    Add(-1, kDatabasePath, {}, false);
    Add(-1, "Computer", {}, false);
    if (roots.empty()) roots = ComputerFolders();
    for (auto& [caption, path] : roots) {
        const int n = Add(kComputerNode, caption, WithSlash(path), true);
        // Roots are marked expandable without being read; the first Expand corrects this for a
        // root with no subfolders.
        nodes_[static_cast<size_t>(n)].hasChildren = true;  // read when expanded
    }
    // The computer's children are fixed here, so they are marked as read.
    nodes_[kComputerNode].hasChildren = !nodes_[kComputerNode].children.empty();
    nodes_[kComputerNode].childrenRead = true;
}

// Returns the new node's index (the old size); parent -1 adds a top node.
int FolderTree::Add(int parent, std::string caption, std::string path, bool isFolder) {
    Node node;
    node.parent = parent;
    node.caption = std::move(caption);
    node.path = std::move(path);
    node.isFolder = isFolder;
    nodes_.push_back(std::move(node));
    const int id = static_cast<int>(nodes_.size()) - 1;
    // The parent is looked up by index after push_back, because push_back can move every node.
    if (parent >= 0) nodes_[static_cast<size_t>(parent)].children.push_back(id);
    return id;
}

std::vector<std::string> FolderTree::Subfolders(const std::string& path, bool probe) {
    std::vector<std::string> names;
    const std::string folder = WithSlash(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Skips ".", ".." and every hidden name.
        if (name.empty() || name[0] == '.') continue;  // ".", ".." and hidden folders
        if (!IsDirectory(folder, entry)) continue;
        names.push_back(name);
        // A probe ends at the first subfolder it finds, so it only answers whether any exist.
        if (probe) break;
    }
    ::closedir(dir);
    // Case-insensitive sort through QString: "abc", "Bcd", "Abd" come out as abc, Abd, Bcd.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return QString::fromLocal8Bit(a.c_str()).compare(QString::fromLocal8Bit(b.c_str()),
                                                         Qt::CaseInsensitive) < 0;
    });
    return names;
}

bool FolderTree::Expand(int node) {
    if (node < 0 || node >= Count()) return false;
    // The two top nodes always report true and read nothing.
    if (!nodes_[static_cast<size_t>(node)].isFolder) return true;  // the top nodes always expand
    if (nodes_[static_cast<size_t>(node)].childrenRead)
        return !nodes_[static_cast<size_t>(node)].children.empty();
    // The path is copied because the Add calls below can reallocate nodes_.
    const std::string path = nodes_[static_cast<size_t>(node)].path;
    const std::vector<std::string> names = Subfolders(path, false);
    for (const std::string& name : names) {
        const std::string child = path + name + '/';
        const int id = Add(node, Caption(name), child, true);
        // Each child gets one probe, so expanding a folder with N subfolders opens N+1 folders.
        nodes_[static_cast<size_t>(id)].hasChildren = !Subfolders(child, true).empty();
    }
    // The reference is taken only after the last Add, so no reallocation can invalidate it.
    Node& n = nodes_[static_cast<size_t>(node)];
    n.childrenRead = true;
    // A folder that cannot be read ends with no children, so its expand button goes away.
    n.hasChildren = !n.children.empty();
    return n.hasChildren;
}

const std::string& FolderTree::Select(int node) {
    if (node >= 0 && node < Count()) {
        const Node& n = nodes_[static_cast<size_t>(node)];
        // The computer node and out-of-range indices leave path_ as it was.
        if (n.isFolder)
            path_ = n.path;
        else if (node == kLibraryNode)
            path_ = kDatabasePath;
    }
    return path_;
}

std::vector<std::pair<std::string, std::string>> FolderTree::ComputerFolders() {
    // "/" always comes first, with "/" as its caption.
    std::vector<std::pair<std::string, std::string>> roots{{"/", "/"}};
    const std::string home = QDir::homePath().toStdString();
    // The home folder is added unless it is "/" itself; its caption is the last part of its path.
    if (!home.empty() && home != "/")
        roots.emplace_back(QDir(QDir::homePath()).dirName().toStdString(), home);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const std::string root = volume.rootPath().toStdString();
        const QByteArray type = volume.fileSystemType();
        // The machine's own pseudo file systems are no music volumes.
        if (root == "/" || type == "tmpfs" || type == "devtmpfs" || type == "proc" || type == "sysfs" ||
            type == "overlay" || type.startsWith("cgroup") || root.starts_with("/proc") ||
            root.starts_with("/sys") || root.starts_with("/dev") || root.starts_with("/run") ||
            root.starts_with("/boot") || root.starts_with("/snap"))
            continue;
        // A volume whose root is already listed, such as a home folder on its own mount, is
        // skipped.
        const bool known =
            std::any_of(roots.begin(), roots.end(), [&](const auto& r) { return r.second == root; });
        if (known) continue;
        // A volume with no display name is shown by its root path.
        const QString name = volume.displayName().isEmpty() ? volume.rootPath() : volume.displayName();
        roots.emplace_back(name.toStdString(), root);
    }
    return roots;
}

}  // namespace zv
