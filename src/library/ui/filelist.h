// TFileList ("FileList"): the MP3 files of the folder chosen in the folder tree, several
// selectable, dragged to the playlist or a deck. The folder is read on a thread of its own and
// its names are added in batches, so a folder of 50,000 files, a slow disk or one that vanishes
// never holds up the window. UI thread only (the listing thread only reads the folder).
#pragma once

#include <QListView>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "library/ui/filelistmodel.h"

namespace zv {

class TFileList : public QListView {
    Q_OBJECT
  public:
    static constexpr int kBatch = 2000;  // names added per turn of the event loop

    explicit TFileList(QWidget* parent = nullptr);
    ~TFileList() override;

    // Lists `folder` (a path with or without the trailing '/'); an empty path empties the list.
    void SetFolder(const std::string& folder);
    const std::string& Folder() const { return folder_; }
    // True while the folder is still being read or added.
    bool Listing() const { return listing_; }
    // False when the last folder could not be read (gone, no permission).
    bool Readable() const { return readable_; }

    // The selected files as full paths, in list order; a path that is not UTF-8 comes in the
    // file:// form of core/pathform.h.
    QStringList SelectedFiles() const;
    void SelectAll() { selectAll(); }
    int Count() const { return model_.rowCount(); }

    // Press and drag hooks of the owner (the library view).
    std::function<void()> OnDragStarting;
    std::function<void(QObject* source)> OnDragEnded;
    std::function<void()> OnDoubleClick;
    std::function<void()> OnListed;  // the whole folder is in the list

  protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void StopListing();
    void Received(unsigned generation, std::vector<std::string> names, bool readable);
    void AddBatch(unsigned generation);

    FileListModel model_;
    std::string folder_;
    std::thread reader_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    unsigned generation_ = 0;
    std::vector<std::string> pending_;
    size_t added_ = 0;
    bool listing_ = false;
    bool readable_ = true;
};

}  // namespace zv
