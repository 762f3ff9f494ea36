// The tab-indented text of a tree view: which nodes a text gives, and that
// a tree written and read again is the same tree.

#include "desk/hierarchy/tree_text.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

namespace velmora::desk {
namespace {

// "level:text" per node, in order.
QStringList nodes(const QString& text) {
  QStringList out;
  for (const TreeLine& line : parseTreeText(text)) out.append(QStringLiteral("%1:%2").arg(line.level).arg(line.text));
  return out;
}

// Each row is a text and the nodes it must give, written in the "level:text" form that nodes()
// produces. In the jump row "Tief" has three tabs, but the node before it has level 0, so the
// deepest level allowed is 1 and the result is "1:Tief".
TEST(TreeText, LinesGiveNodesByTheirTabs) {
  const struct {
    const char* name;
    const char* text;
    QStringList nodes;
  } cases[] = {
      {"levels",
       "Vertrieb\r\n\tAngebote\r\n\t\tInland\r\nService\r\n",
       {"0:Vertrieb", "1:Angebote", "2:Inland", "0:Service"}},
      {"blank and tab-only lines give no node", "Vertrieb\n\n\t\n\tAngebote\n\n", {"0:Vertrieb", "1:Angebote"}},
      {"a jump of two levels hangs one below", "Vertrieb\n\t\t\tTief\n", {"0:Vertrieb", "1:Tief"}},
      {"an indented first line is top level", "\tVertrieb\n", {"0:Vertrieb"}},
      {"blanks inside a text stay", "Briefe  alt \n", {"0:Briefe  alt "}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, since all rows share one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nodes(QString::fromUtf8(c.text)), c.nodes);
  }
}

TEST(TreeText, ATreeWrittenAndReadAgainIsTheSameAndFullyExpanded) {
  QTreeWidget tree;
  // The input breaks lines with LF while treeText writes CR LF, so the second round is compared
  // with the written text and not with this one.
  fillTree(tree, QStringLiteral("Vertrieb\n\tAngebote\n\t\tInland\n\tRechnungen\nService\n"));
  // The counts are asserted because the lines after them dereference the items they promise.
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  QTreeWidgetItem* vertrieb = tree.topLevelItem(0);
  ASSERT_EQ(vertrieb->childCount(), 2);
  EXPECT_EQ(vertrieb->child(0)->child(0)->text(0), QStringLiteral("Inland"));
  EXPECT_TRUE(vertrieb->isExpanded());
  EXPECT_TRUE(vertrieb->child(0)->isExpanded());

  const QString written = treeText(tree);
  EXPECT_EQ(written, QStringLiteral("Vertrieb\r\n\tAngebote\r\n\t\tInland\r\n\tRechnungen\r\nService\r\n"));
  QTreeWidget again;
  fillTree(again, written);
  EXPECT_EQ(treeText(again), written);
}

}  // namespace
}  // namespace velmora::desk
