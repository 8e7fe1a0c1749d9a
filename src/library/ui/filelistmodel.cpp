/*
 * Keeps each name as the raw bytes on disk and turns it into text only when a view asks, with the
 * local 8-bit decoding, for display and tooltip alike; every other role gets an empty value.
 */
#include "library/ui/filelistmodel.h"

namespace zv {

int FileListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const std::string& name = names_[static_cast<size_t>(index.row())];
    return QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()));
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

void FileListModel::Clear() {
    beginResetModel();
    names_.clear();
    endResetModel();
}

void FileListModel::Append(const std::vector<std::string>& names, size_t from, size_t count) {
    if (count == 0) return;
    const int first = static_cast<int>(names_.size());
    // With 3 rows already and count 2000, rows 3 to 2002 are announced before the names are copied
    // in.
    beginInsertRows({}, first, first + static_cast<int>(count) - 1);
    names_.insert(names_.end(), names.begin() + static_cast<long>(from),
                  names.begin() + static_cast<long>(from + count));
    endInsertRows();
}

}  // namespace zv
