/*
 * Converts between tab-indented text and a tree widget, in both directions. Reading goes through
 * parseTreeText, which settles every line's level, and fillTree relies on those levels when it
 * looks up parents. The file functions only add the code page conversion and the file access
 * around fillTree and treeText.
 */
#include "desk/hierarchy/tree_text.h"

#include "core/controls/template_tree.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace velmora::desk {

QList<TreeLine> parseTreeText(const QString& text) {
  // CR LF stands first among the alternatives so that it counts as one break.
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  QList<TreeLine> nodes;
  for (const QString& line : text.split(lineBreak)) {
    int tabs = 0;
    while (tabs < line.size() && line.at(tabs) == QLatin1Char('\t')) ++tabs;
    // Also true for an empty line (0 == 0), such as the piece after the last line break.
    if (tabs == line.size()) continue;
    // Measured from the level already given, not from the tabs: for tabs 0, 3, 2 the levels are 0,
    // 1, 2.
    const int deepest = nodes.isEmpty() ? 0 : nodes.last().level + 1;
    nodes.append({std::min(tabs, deepest), line.mid(tabs)});
  }
  return nodes;
}

QString treeText(const QTreeWidget& tree) {
  QString text;
  // The iterator takes only a non-const tree; the loop just reads it, parents before their
  // children.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
    text += QString(core::templatetree::depth(*it), QLatin1Char('\t'));
    text += (*it)->text(0);
    text += QStringLiteral("\r\n");
  }
  return text;
}

void fillTree(QTreeWidget& tree, const QString& text) {
  const bool updates = tree.updatesEnabled();
  tree.setUpdatesEnabled(false);
  tree.clear();
  // The last node of each level so far: a line's parent is the last node one
  // level above it.
  QList<QTreeWidgetItem*> lastOfLevel;
  for (const TreeLine& line : parseTreeText(text)) {
    // The index is in range because the first node has level 0 and no node is more than one level
    // below its predecessor.
    QTreeWidgetItem* parent = line.level > 0 ? lastOfLevel.at(line.level - 1) : nullptr;
    auto* node = parent != nullptr ? new QTreeWidgetItem(parent, QStringList{line.text})
                                   : new QTreeWidgetItem(&tree, QStringList{line.text});
    // Drops the deeper levels of the branch just left: after levels 0, 1, 2 a node of level 1
    // leaves two entries, itself last.
    lastOfLevel.resize(line.level);
    lastOfLevel.append(node);
  }
  tree.expandAll();
  tree.setUpdatesEnabled(updates);
}

bool loadTreeFromFile(QTreeWidget& tree, const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return false;
  fillTree(tree, text::fromCp1252(in.readAll()));
  return true;
}

bool saveTreeToFile(const QTreeWidget& tree, const QString& file) {
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  // The bytes go to a temporary file; a failed write makes commit() return false and leaves an
  // existing file as it was.
  out.write(text::toCp1252(treeText(tree)));
  return out.commit();
}

}  // namespace velmora::desk
