#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The tree of the template folders (nodes are folders and templates). A
// node's picture is an index kept in the item's data (role ImageRole), as the
// letter-template editor and the folder-tree service mark nodes by it.
namespace velmora::core::templatetree {

inline constexpr int ImageRole = Qt::UserRole + 1;
inline constexpr int SelectedImageRole = Qt::UserRole + 2;

// How many folders a node lies below (0 at the top level).
int depth(const QTreeWidgetItem* node);

int image(const QTreeWidgetItem& node);
void setImage(QTreeWidgetItem& node, int image);

// Every node with a picture below 2 gets picture 0 and is made visible.
void ResetImages(QTreeWidget& Tree);

// The node at the folder path P1 / P2 ... (the non-empty parts in order;
// compared with case); it gets Image as its picture. Null when P1 is empty
// or no node matches; of several matches the last one found.
QTreeWidgetItem* FindNodeByPath(QTreeWidget& Tree, const QString& P1, const QString& P2, const QString& P3,
                                const QString& P4, const QString& P5, int Image);

// The texts of the node and its ancestors, at most five, from the topmost
// down to the node into O1..O5; empty texts skipped, the rest empty.
void GetNodePath(const QTreeWidgetItem* Node, QString& O1, QString& O2, QString& O3, QString& O4, QString& O5);

}  // namespace velmora::core::templatetree
