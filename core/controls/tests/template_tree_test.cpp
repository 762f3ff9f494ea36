#include "core/controls/template_tree.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

namespace velmora::core::templatetree {
namespace {

QTreeWidgetItem* node(QTreeWidgetItem* parent, const char* text, int picture = 0) {
  auto* item = new QTreeWidgetItem(parent, QStringList{QString::fromUtf8(text)});
  setImage(*item, picture);
  return item;
}

class TemplateTree : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* vertrieb = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("Vertrieb")});
    angebote = node(vertrieb, "Angebote", 1);
    inland = node(angebote, "Inland", 3);
    auto* service = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("Service")});
    serviceAngebote = node(service, "Angebote");
  }
  QTreeWidget tree;
  QTreeWidgetItem* angebote = nullptr;
  QTreeWidgetItem* inland = nullptr;
  QTreeWidgetItem* serviceAngebote = nullptr;
};

TEST_F(TemplateTree, FindsANodeByItsWholePathAndMarksIt) {
  const QString none;
  EXPECT_EQ(FindNodeByPath(tree, QStringLiteral("Vertrieb"), QStringLiteral("Angebote"), none, none, none, 4),
            angebote);
  EXPECT_EQ(image(*angebote), 4);
  EXPECT_EQ(image(*serviceAngebote), 0) << "same name under another parent";
  EXPECT_EQ(FindNodeByPath(tree, QStringLiteral("Service"), none, QStringLiteral("Angebote"), none, none, 5),
            serviceAngebote)
      << "empty parts are skipped";
  EXPECT_EQ(FindNodeByPath(tree, QStringLiteral("vertrieb"), QStringLiteral("Angebote"), none, none, none, 4), nullptr)
      << "compared with case";
  EXPECT_EQ(FindNodeByPath(tree, none, QStringLiteral("Angebote"), none, none, none, 4), nullptr);
}

TEST_F(TemplateTree, ReadsAPathAndResetsThePlainPictures) {
  QString o1, o2, o3, o4, o5 = QStringLiteral("alt");
  GetNodePath(inland, o1, o2, o3, o4, o5);
  EXPECT_EQ((QStringList{o1, o2, o3, o4, o5}), (QStringList{QStringLiteral("Vertrieb"), QStringLiteral("Angebote"),
                                                            QStringLiteral("Inland"), QString(), QString()}));
  angebote->setHidden(true);
  ResetImages(tree);
  EXPECT_EQ(image(*angebote), 0);
  EXPECT_FALSE(angebote->isHidden());
  EXPECT_EQ(image(*inland), 3) << "marks from 2 up stay";
}

}  // namespace
}  // namespace velmora::core::templatetree
