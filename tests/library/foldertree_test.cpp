// The folder tree's nodes and the folder listing, over a temporary folder tree: lazy expansion,
// hidden and unreadable folders, folders that vanish, the reported paths, and MP3 names that are
// not UTF-8.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>

#include "library/folderfiles.h"
#include "library/foldertree.h"
#include "support/testenv.h"

using zv::FolderTree;

namespace {

// Builds a fresh tree under a temporary folder whose path ends in "/". Gone/Sub gives Gone a
// subfolder that a later test can delete. The file in Music checks that expanding lists folders
// only.
std::string MakeTree() {
    const std::string root = zvtest::MakeTempDir("tree").toStdString() + "/";
    for (const char* d : {"Music/Rock/70s", "Music/Jazz", "Music/.hidden/inner", "Empty", "Gone/Sub"})
        QDir().mkpath(QString::fromStdString(root + d));
    zvtest::WriteFile(QString::fromStdString(root + "Music/a file.mp3"), "x");
    return root;
}

// Looks only at children already read, so the node must have been expanded first. Returns the
// first child whose caption matches exactly, or -1 when none does.
int ChildNamed(const FolderTree& t, int node, const std::string& caption) {
    for (int c : t.At(node).children)
        if (t.At(c).caption == caption) return c;
    return -1;
}

}  // namespace

TEST(FolderTree, ExpandsLazilyWithoutHiddenFoldersAndReportsPaths) {
    const std::string root = MakeTree();
    // One named root becomes the single child of the computer node.
    FolderTree t({{"Top", root}});
    ASSERT_EQ(t.At(FolderTree::kComputerNode).children.size(), 1u);
    const int top = t.At(FolderTree::kComputerNode).children[0];
    // The root's children stay empty until Expand reads its folder.
    EXPECT_TRUE(t.At(top).children.empty());  // nothing read before it is expanded
    ASSERT_TRUE(t.Expand(top));
    std::vector<std::string> names;
    for (int c : t.At(top).children) names.push_back(t.At(c).caption);
    // Children come sorted by name, and the hidden ".hidden" folder is not among them.
    EXPECT_EQ(names, (std::vector<std::string>{"Empty", "Gone", "Music"}));
    const int music = ChildNamed(t, top, "Music");
    const int empty = ChildNamed(t, top, "Empty");
    // Expanding the root also set hasChildren on each child: Music has subfolders and Empty has
    // none.
    EXPECT_TRUE(t.At(music).hasChildren);
    EXPECT_FALSE(t.At(empty).hasChildren);  // no expand button
    // Expand returns false when the folder holds no subfolder.
    EXPECT_FALSE(t.Expand(empty));
    ASSERT_TRUE(t.Expand(music));
    names.clear();
    for (int c : t.At(music).children) names.push_back(t.At(c).caption);
    EXPECT_EQ(names, (std::vector<std::string>{"Jazz", "Rock"}));  // no hidden folder, no file

    // Paths: a folder's, "Database" for the library, the computer node keeps the last one.
    EXPECT_EQ(t.Path(), "Database");
    // Selecting a folder gives its path with a trailing "/".
    EXPECT_EQ(t.Select(music), root + "Music/");
    // Selecting the computer node reports no path of its own and keeps the last folder's.
    EXPECT_EQ(t.Select(FolderTree::kComputerNode), root + "Music/");
    EXPECT_EQ(t.Select(FolderTree::kLibraryNode), "Database");
    // Renaming the library changes DBName only; the library node's path stays "Database".
    t.SetDBName("Bibliothek");
    EXPECT_EQ(t.DBName(), "Bibliothek");
    EXPECT_EQ(t.Select(FolderTree::kLibraryNode), "Database");
}

TEST(FolderTree, FolderThatVanishedRefusesToExpand) {
    const std::string root = MakeTree();
    FolderTree t({{"Top", root}});
    const int top = t.At(FolderTree::kComputerNode).children[0];
    ASSERT_TRUE(t.Expand(top));
    const int gone = ChildNamed(t, top, "Gone");
    // hasChildren was set while Gone/Sub still existed.
    ASSERT_TRUE(t.At(gone).hasChildren);
    QDir(QString::fromStdString(root + "Gone")).removeRecursively();
    // Once the folder is gone, Expand fails and also clears the hasChildren flag recorded earlier.
    EXPECT_FALSE(t.Expand(gone));
    EXPECT_FALSE(t.At(gone).hasChildren);
    EXPECT_EQ(t.Select(gone), root + "Gone/");  // still reported; the list shows it empty
}

TEST(FolderTree, FolderThatCannotBeReadRefusesToExpand) {
    // An effective user id of 0 ignores permission bits, so the locked folder would still open.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    const std::string root = MakeTree();
    FolderTree t({{"Top", root}});
    const int top = t.At(FolderTree::kComputerNode).children[0];
    ASSERT_TRUE(t.Expand(top));
    const std::string locked = root + "Music/Rock";
    // Mode 0 takes away read and search rights on Rock only. Music stays readable, so Rock is
    // still listed as its child.
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    const int music = ChildNamed(t, top, "Music");
    ASSERT_TRUE(t.Expand(music));
    EXPECT_FALSE(t.Expand(ChildNamed(t, music, "Rock")));
    ::chmod(locked.c_str(), 0755);
}

TEST(FolderTree, ComputerNodeHoldsTheRootAndTheHomeFolder) {
    // Each entry pairs a caption with a path, and the test expects the file system root first.
    const auto roots = FolderTree::ComputerFolders();
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots[0].second, "/");
    bool home = false;
    for (const auto& r : roots) home = home || r.second == QDir::homePath().toStdString();
    // When the home folder is "/" itself, it need not appear as a separate entry.
    EXPECT_TRUE(home || QDir::homePath() == "/");
}

TEST(FolderFiles, Mp3NamesInAnyCaseSortedWithTheirBytes) {
    const std::string dir = zvtest::MakeTempDir("files").toStdString() + "/";
    const std::string latin1 = "Caf\xe9.mp3";  // not UTF-8
    for (const std::string& name : {std::string("b.MP3"), std::string("a.mp3"), std::string("c.mp3.txt"),
                                    std::string(".hidden.mp3"), std::string("x.wav")})
        zvtest::WriteFile(QString::fromStdString(dir) + QString::fromLocal8Bit(name.c_str()), "x");
    // The Latin-1 name is written through its bytes.
    FILE* f = std::fopen((dir + latin1).c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // A folder whose name ends in ".mp3" must not be listed as a file.
    QDir().mkpath(QString::fromStdString(dir + "folder.mp3"));
    // The expected listing keeps only regular files ending in .mp3 in any letter case. It leaves
    // out the dot-hidden file, "c.mp3.txt", the WAV file and the folder.
    const zv::FolderListing listing = zv::ListMp3Files(dir);
    EXPECT_TRUE(listing.readable);
    std::vector<std::string> expected = {"a.mp3", "b.MP3", latin1};
    // Expected order is plain byte order. 'C' (0x43) sorts before 'a' (0x61), so the Latin-1 name
    // comes first, then "a.mp3", then "b.MP3".
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listing.names, expected);
    // A folder that does not exist yields a listing marked unreadable.
    EXPECT_FALSE(zv::ListMp3Files(dir + "nowhere").readable);
}
