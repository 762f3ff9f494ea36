#pragma once

#include <QList>
#include <QString>

class QTreeWidget;

// The text form of a tree view: one line per node in the tree's order,
// the node's text after as many tab characters as the node's level (top
// level 0). As a file it is written in the Windows code page.
namespace velmora::desk {

struct TreeLine {
  int level = 0;
  QString text;
};

// The nodes of the text. Lines without text (blank, or only tabs) give no
// node. A line indented deeper than one level below the line before hangs
// one level below it.
QList<TreeLine> parseTreeText(const QString& text);

// The tree's text, each line ended by CR LF.
QString treeText(const QTreeWidget& tree);

// Replaces the tree's nodes by the text's in one update bracket and expands
// them all.
void fillTree(QTreeWidget& tree, const QString& text);

// The file as a tree (false when it cannot be read; the tree stays as it
// was), the tree as a file (false when it cannot be written).
bool loadTreeFromFile(QTreeWidget& tree, const QString& file);
bool saveTreeToFile(const QTreeWidget& tree, const QString& file);

}  // namespace velmora::desk
