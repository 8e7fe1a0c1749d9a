/*
 * Fills the list in three stages: SetFolder starts a thread that reads the folder, Received takes
 * the names back on the UI thread, and AddBatch appends them kBatch at a time, one event-loop turn
 * each, then calls OnListed. A generation counter, raised by StopListing, ties each queued result
 * and batch to the folder that asked for it, so work for an earlier folder is dropped. A shared
 * cancel flag is handed to the read and checked after it, so an abandoned read never posts its
 * names.
 */
#include "library/ui/filelist.h"

#include <QMouseEvent>
#include <QTimer>

#include "core/pathform.h"
#include "library/folderfiles.h"

namespace zv {

TFileList::TFileList(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("FileList"));
    setModel(&model_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setUniformItemSizes(true);  // 50,000 rows are laid out without measuring each
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

TFileList::~TFileList() {
    StopListing();
}

void TFileList::StopListing() {
    // The flag is set before the join, so the join waits on a read that has been told to stop.
    if (cancel_) cancel_->store(true);
    if (reader_.joinable()) reader_.join();
    cancel_.reset();
    pending_.clear();
    added_ = 0;
    listing_ = false;
    ++generation_;  // batches and results of the old folder are dropped
}

void TFileList::SetFolder(const std::string& folder) {
    StopListing();
    model_.Clear();
    folder_ = folder;
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
    readable_ = true;
    if (folder_.empty()) return;
    listing_ = true;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    // The thread keeps its own copies of the generation and the flag, so a later SetFolder that
    // replaces cancel_ cannot change what this read checks.
    const unsigned generation = generation_;
    auto cancel = cancel_;
    reader_ = std::thread([this, generation, cancel, path = folder_] {
        FolderListing listing = ListMp3Files(path, cancel.get());
        // An uncancelled read queues Received onto the UI thread, where generation_ decides
        // whether the names are still wanted.
        if (cancel->load()) return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, names = std::move(listing.names), readable = listing.readable]() mutable {
                Received(generation, std::move(names), readable);
            },
            Qt::QueuedConnection);
    });
}

void TFileList::Received(unsigned generation, std::vector<std::string> names, bool readable) {
    // Stale results are ignored; for a current one the reader has finished its work, so the join
    // only collects the thread.
    if (generation != generation_) return;
    if (reader_.joinable()) reader_.join();
    readable_ = readable;
    pending_ = std::move(names);
    added_ = 0;
    AddBatch(generation);
}

void TFileList::AddBatch(unsigned generation) {
    if (generation != generation_) return;
    // With 5,000 names the batches are 2000, 2000 and 1000, each in its own timer turn, so the
    // window stays responsive between them.
    const size_t count = std::min<size_t>(kBatch, pending_.size() - added_);
    model_.Append(pending_, added_, count);
    added_ += count;
    if (added_ < pending_.size()) {
        QTimer::singleShot(0, this, [this, generation] { AddBatch(generation); });
        return;
    }
    // The copied names are freed once all of them are in the model.
    pending_.clear();
    pending_.shrink_to_fit();
    added_ = 0;
    listing_ = false;
    if (OnListed) OnListed();
}

QStringList TFileList::SelectedFiles() const {
    QModelIndexList rows = selectionModel()->selectedRows();
    // selectedRows is not necessarily in row order, so rows are sorted to give list order.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList files;
    for (const QModelIndex& index : rows) {
        // SetFolder always leaves folder_ ending in '/', so this concatenation yields a full path.
        const std::string path = folder_ + model_.Name(index.row());
        const std::string shown = StoredPathForm(path);  // as it is unless it is not UTF-8
        files << QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
    }
    return files;
}

void TFileList::startDrag(Qt::DropActions supportedActions) {
    if (OnDragStarting) OnDragStarting();
    QListView::startDrag(supportedActions);
    if (OnDragEnded) OnDragEnded(this);
}

void TFileList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() && OnDoubleClick)
        OnDoubleClick();
}

}  // namespace zv
