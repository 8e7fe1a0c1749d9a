// The rows of the library view's file list: one MP3 file name per row, kept as the bytes on disk
// (a name that is not UTF-8 is shown with replacement characters and still names its file).
// Names arrive in batches from the listing thread. UI thread only.
#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace zv {

class FileListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void Clear();
    // Appends names[from, from + count).
    void Append(const std::vector<std::string>& names, size_t from, size_t count);
    const std::string& Name(int row) const { return names_[static_cast<size_t>(row)]; }

  private:
    std::vector<std::string> names_;
};

}  // namespace zv
