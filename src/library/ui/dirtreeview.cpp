/*
 * Mirrors a FolderTree in a QTreeWidget. Each item stores its node number under kNodeRole, and
 * items_ maps node numbers back to items, so model and widget stay paired in both directions. A
 * node's children get items only when it is first expanded, after FolderTree has been asked to
 * expand it. A selection change is passed to FolderTree, whose path is then emitted through
 * PathChange. A left press on an item followed by a 5-pixel move starts a copy drag that carries
 * that path as UTF-8 under a private MIME type, with OnDragStarting and OnDragEnded run before and
 * after it.
 */
#include "library/ui/dirtreeview.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>

namespace zv {

namespace {
constexpr int kNodeRole = Qt::UserRole + 1;
}

TDirTreeView::TDirTreeView(QWidget* parent, std::vector<std::pair<std::string, std::string>> roots)
    : QTreeWidget(parent), tree_(std::make_unique<FolderTree>(std::move(roots))) {
    setObjectName(QStringLiteral("BrowseTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(true);
    // Sized for the nodes known now. MakeItem grows the table when a later expansion creates
    // higher node numbers.
    items_.resize(static_cast<size_t>(tree_->Count()), nullptr);
    addTopLevelItem(MakeItem(FolderTree::kLibraryNode));
    QTreeWidgetItem* computer = MakeItem(FolderTree::kComputerNode);
    addTopLevelItem(computer);
    // Only the computer's children get items up front. The library node is added without children.
    for (int child : tree_->At(FolderTree::kComputerNode).children) computer->addChild(MakeItem(child));
    connect(this, &QTreeWidget::itemExpanded, this, &TDirTreeView::Expanding);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TDirTreeView::SelectionChanged);
}

QTreeWidgetItem* TDirTreeView::MakeItem(int node) {
    const FolderTree::Node& n = tree_->At(node);
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdString(n.caption));
    item->setData(0, kNodeRole, node);
    item->setIcon(0,
                  style()->standardIcon(node == FolderTree::kLibraryNode ? QStyle::SP_FileDialogDetailedView
                                        : node == FolderTree::kComputerNode ? QStyle::SP_ComputerIcon
                                                                            : QStyle::SP_DirIcon));
    item->setChildIndicatorPolicy(n.hasChildren ? QTreeWidgetItem::ShowIndicator
                                                : QTreeWidgetItem::DontShowIndicator);
    // A node number past the end of the table grows it, and the entries in between stay null.
    if (static_cast<size_t>(node) >= items_.size()) items_.resize(static_cast<size_t>(node) + 1, nullptr);
    items_[static_cast<size_t>(node)] = item;
    return item;
}

QTreeWidgetItem* TDirTreeView::Item(int node) const {
    return node >= 0 && static_cast<size_t>(node) < items_.size() ? items_[static_cast<size_t>(node)]
                                                                  : nullptr;
}

void TDirTreeView::Expanding(QTreeWidgetItem* item) {
    const int node = item->data(0, kNodeRole).toInt();
    // Taken before Expand is called, so child items are added only on the expansion that found the
    // children unread, and never twice.
    const bool firstTime = !tree_->At(node).childrenRead;
    const bool allowed = tree_->Expand(node);
    if (firstTime) {
        for (int child : tree_->At(node).children) item->addChild(MakeItem(child));
    }
    if (!allowed) {
        // An unreadable or empty folder: no children, no expand button.
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        // Blocking the view's signals keeps the forced collapse from emitting itemCollapsed.
        QSignalBlocker block(this);
        item->setExpanded(false);
    }
}

void TDirTreeView::SelectionChanged() {
    const QList<QTreeWidgetItem*> chosen = selectedItems();
    if (chosen.isEmpty()) return;
    // Only the first selected item counts. With SingleSelection it is the only one.
    tree_->Select(chosen.first()->data(0, kNodeRole).toInt());
    emit PathChange(Path());
}

QString TDirTreeView::Path() const {
    const std::string& p = tree_->Path();
    // FolderTree's path is decoded with the local 8-bit encoding, not as UTF-8.
    return QString::fromLocal8Bit(p.data(), static_cast<qsizetype>(p.size()));
}

void TDirTreeView::SetDBName(const QString& name) {
    tree_->SetDBName(name.toStdString());
    if (QTreeWidgetItem* item = Item(FolderTree::kLibraryNode)) item->setText(0, name);
}

void TDirTreeView::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    // The base class runs first, so the press updates the selection before any drag. A press
    // becomes a drag candidate only with the left button on an item.
    pressed_ = event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr;
    pressAt_ = event->position().toPoint();
}

void TDirTreeView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressAt_).manhattanLength() < 5) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // Cleared first, so one press starts at most one drag.
    pressed_ = false;
    if (OnDragStarting) OnDragStarting();
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("application/x-zelvaron-folder"), Path().toUtf8());
    drag->setMimeData(mime);
    // exec blocks until the drop or the cancel, and QDrag takes ownership of the MIME data.
    // OnDragEnded runs afterwards in either case.
    drag->exec(Qt::CopyAction);
    if (OnDragEnded) OnDragEnded(this);
}

}  // namespace zv
