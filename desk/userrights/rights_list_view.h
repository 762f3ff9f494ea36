#pragma once

#include <QTreeWidget>

#include <functional>

// A list view of the rights editor: one column "Bezeichnung", several items
// selectable. A source view lets its selection be dragged; a target view
// accepts a drag that comes from any list view and hands the drop to
// `dropped` (the editor copies the selection of its own source view then).
namespace velmora::desk {

class RightsListView : public QTreeWidget {
  Q_OBJECT

 public:
  enum class Role { DragSource, DropTarget };

  RightsListView(Role role, QWidget* parent = nullptr);

  std::function<void(QTreeWidget* source)> dropped;

  // The rows of the selected items, ascending.
  QList<int> selectedRows() const;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool acceptsDrag(const QDropEvent* event) const;
};

}  // namespace velmora::desk
