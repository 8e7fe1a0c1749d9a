// TFindFile on a generated folder tree: patterns without regard to case, hidden names, folders
// listed like files, breadth-first order, links that loop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "library/findfile.h"
#include "support/testenv.h"

namespace {

std::string MakeTree() {
    const std::string root = zvtest::MakeTempDir(QStringLiteral("findfile")).toStdString();
    for (const char* file : {"a.mp3", "B.MP3", "c.txt", ".hidden.mp3", "noext", "sub1/d.mp3",
                             "sub1/deeper/e.mp3", "sub1/deeper/notes.txt", "sub2/f.Mp3", ".hiddendir/g.mp3",
                             "dir.mp3/inside.txt", "sub2/readonly.mp3"})
        zvtest::WriteFile(QString::fromStdString(root + "/" + file), "x");
    ::chmod((root + "/sub2/readonly.mp3").c_str(), 0444);
    // A link back up the tree, a link to a file, a dangling link and a named pipe.
    EXPECT_EQ(::symlink("..", (root + "/sub1/loop").c_str()), 0);
    EXPECT_EQ(::symlink("../a.mp3", (root + "/sub2/link.mp3").c_str()), 0);
    EXPECT_EQ(::symlink("nowhere.mp3", (root + "/sub2/dangling.mp3").c_str()), 0);
    EXPECT_EQ(::mkfifo((root + "/pipe.mp3").c_str(), 0600), 0);
    return root;
}

std::vector<std::string> Relative(const std::vector<std::string>& files, const std::string& root) {
    std::vector<std::string> out;
    for (const auto& f : files) {
        EXPECT_EQ(f.rfind(root + "/", 0), 0u) << f;
        EXPECT_EQ(f.find("//"), std::string::npos) << f;
        out.push_back(f.substr(root.size() + 1));
    }
    return out;
}

TEST(FindFile, MatchesWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"song.mp3", "*.mp3", true},
        {"SONG.MP3", "*.mp3", true},
        {"song.Mp3", "*.MP3", true},
        {"song.mp3.txt", "*.mp3", false},
        {"song.mp", "*.mp3", false},
        {".mp3", "*.mp3", true},
        {"noext", "*.*", true},
        {"a.b.c", "*.*", true},
        {"x.mp3", "?.mp3", true},
        {"xy.mp3", "?.mp3", false},
        {"abcbc", "a*bc", true},
        {"abcbd", "a*bc", false},
        {"track01.mp3", "track*.mp3", true},
        {"Track01.MP3", "track??.mp3", true},
        {"anything", "*", true},
        {"name", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFindFile::MatchesFilter(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(FindFile, OneFolderWithAndWithoutHiddenAndDirectories) {
    const std::string root = MakeTree();
    TFindFile find;
    find.SetDirectory(root);
    find.SetFilter("*.mp3");
    find.Execute();
    // Default attributes include hidden; plain, read-only and linked files always count; folders,
    // pipes and dangling links never do without ffDirectory.
    EXPECT_EQ(Relative(find.Files(), root), (std::vector<std::string>{".hidden.mp3", "B.MP3", "a.mp3"}));

    find.SetAttributes(FileAttrBit(ffReadOnly) | FileAttrBit(ffArchive) | FileAttrBit(ffDirectory));
    find.Execute();
    EXPECT_EQ(Relative(find.Files(), root), (std::vector<std::string>{"B.MP3", "a.mp3", "dir.mp3"}));

    // With or without a trailing '/', the same paths with single separators.
    find.SetDirectory(root + "/");
    const auto withSlash = find.Files();
    find.Execute();
    EXPECT_EQ(find.Files(), withSlash);

    find.SetFilter("*.*");
    find.SetAttributes(0);
    find.Execute();
    EXPECT_EQ(Relative(find.Files(), root), (std::vector<std::string>{"B.MP3", "a.mp3", "c.txt", "noext"}));
}

TEST(FindFile, TreeBreadthFirst) {
    const std::string root = MakeTree();
    TFindFile find;
    find.SetRecurse(true);
    find.SetDirectory(root + "/");
    find.SetFilter("*.MP3");
    int fired = 0;
    find.SetAfterExecute([&](TFindFile& f) {
        ++fired;
        EXPECT_EQ(&f, &find);
    });
    find.Execute();
    EXPECT_EQ(fired, 1);
    // The start folder, then its subfolders in name order, then one level deeper; the link back up
    // does not walk the tree again, the link to a file is a file.
    const std::vector<std::string> expected = {
        ".hidden.mp3",      "B.MP3",      "a.mp3",         ".hiddendir/g.mp3",
        "sub1/d.mp3",       "sub2/f.Mp3", "sub2/link.mp3", "sub2/readonly.mp3",
        "sub1/deeper/e.mp3"};
    EXPECT_EQ(Relative(find.Files(), root), expected);

    // Without ffHidden the hidden file goes, but the hidden folder is still walked.
    find.SetAttributes(FileAttrBit(ffReadOnly));
    find.Execute();
    auto files = Relative(find.Files(), root);
    EXPECT_EQ(std::count(files.begin(), files.end(), ".hidden.mp3"), 0);
    EXPECT_EQ(std::count(files.begin(), files.end(), ".hiddendir/g.mp3"), 1);
    EXPECT_EQ(files.size(), expected.size() - 1);

    std::vector<std::string> subfolders;
    EXPECT_TRUE(find.FindSubDirectory(subfolders, root));
    EXPECT_EQ(Relative(subfolders, root),
              (std::vector<std::string>{".hiddendir", "dir.mp3", "sub1", "sub2"}));
}

TEST(FindFile, EmptyOrMissingFolder) {
    TFindFile find;
    int fired = 0;
    find.SetAfterExecute([&](TFindFile&) { ++fired; });
    find.SetFiles({"left over"});
    EXPECT_EQ(find.Files().size(), 1u);
    find.Execute();  // no Directory
    EXPECT_TRUE(find.Files().empty());
    EXPECT_EQ(fired, 1);
    for (bool recurse : {false, true}) {
        find.SetRecurse(recurse);
        find.SetDirectory(zvtest::AppDir().toStdString() + "no such folder");
        find.Execute();
        EXPECT_TRUE(find.Files().empty());
    }
    EXPECT_EQ(fired, 3);
}

}  // namespace
