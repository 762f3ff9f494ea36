#include "core/controls/template_tree.h"

#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace velmora::core::templatetree {

int depth(const QTreeWidgetItem* node) {
  int d = 0;
  for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent()) ++d;
  return d;
}

int image(const QTreeWidgetItem& node) { return node.data(0, ImageRole).toInt(); }

void setImage(QTreeWidgetItem& node, int picture) {
  node.setData(0, ImageRole, picture);
  node.setData(0, SelectedImageRole, picture);
}

void ResetImages(QTreeWidget& Tree) {
  const bool wasEnabled = Tree.isEnabled();
  Tree.setEnabled(true);
  Tree.setUpdatesEnabled(false);
  for (QTreeWidgetItemIterator it(&Tree); *it; ++it) {
    QTreeWidgetItem* node = *it;
    if (image(*node) >= 2) continue;
    setImage(*node, 0);
    node->setHidden(false);
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
  }
  Tree.setUpdatesEnabled(true);
  Tree.setEnabled(wasEnabled);
}

QTreeWidgetItem* FindNodeByPath(QTreeWidget& Tree, const QString& P1, const QString& P2, const QString& P3,
                                const QString& P4, const QString& P5, int Image) {
  if (P1.isEmpty()) return nullptr;
  QStringList path{P1};
  for (const QString* part : {&P2, &P3, &P4, &P5})
    if (!part->isEmpty()) path.append(*part);
  QTreeWidgetItem* found = nullptr;
  for (QTreeWidgetItemIterator it(&Tree); *it; ++it) {
    QTreeWidgetItem* node = *it;
    if (node->text(0) != path.last() || depth(node) != path.size() - 1) continue;
    bool matches = true;
    int level = path.size() - 2;
    for (const QTreeWidgetItem* up = node->parent(); up && matches; up = up->parent(), --level)
      matches = up->text(0) == path.at(level);
    if (!matches) continue;
    setImage(*node, Image);
    found = node;
  }
  return found;
}

void GetNodePath(const QTreeWidgetItem* Node, QString& O1, QString& O2, QString& O3, QString& O4, QString& O5) {
  QStringList texts;
  for (const QTreeWidgetItem* up = Node; up && texts.size() < 5; up = up->parent())
    if (!up->text(0).isEmpty()) texts.prepend(up->text(0));
  QString* out[] = {&O1, &O2, &O3, &O4, &O5};
  for (int i = 0; i < 5; ++i) *out[i] = i < texts.size() ? texts.at(i) : QString();
}

}  // namespace velmora::core::templatetree
