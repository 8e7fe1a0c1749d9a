// TDirTreeView ("BrowseTree"): the folder tree beside the library. Its first node is the library
// ("Database"), its second the computer with "/", the home folder and the mounted volumes; folders
// read their subfolders when first expanded (FolderTree). Selecting a node reports its path
// through PathChange. A press on an item followed by a 5-pixel move drags the tree (a drop on the
// playlist adds every file of the listed folder). UI thread only.
#pragma once

#include <QPoint>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "library/foldertree.h"

namespace zv {

class TDirTreeView : public QTreeWidget {
    Q_OBJECT
  public:
    // `roots` as FolderTree takes them (tests give a temporary folder; empty: the computer's).
    explicit TDirTreeView(QWidget* parent = nullptr,
                          std::vector<std::pair<std::string, std::string>> roots = {});

    // The path of the selection: a folder with its trailing '/', or "Database".
    QString Path() const;
    void SetDBName(const QString& name);
    // The item of a node (tests and the window select through it).
    QTreeWidgetItem* Item(int node) const;
    const FolderTree& Tree() const { return *tree_; }

    std::function<void()> OnDragStarting;
    std::function<void(QObject* source)> OnDragEnded;

  signals:
    void PathChange(const QString& path);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QTreeWidgetItem* MakeItem(int node);
    void Expanding(QTreeWidgetItem* item);
    void SelectionChanged();

    std::unique_ptr<FolderTree> tree_;
    std::vector<QTreeWidgetItem*> items_;
    QPoint pressAt_;
    bool pressed_ = false;
};

}  // namespace zv
