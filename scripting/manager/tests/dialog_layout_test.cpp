#include "scripting/manager/dialog_layout.h"

#include "scripting/manager/tests/manager_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace velmora::scripting {
namespace {

using testing::ManagerFixture;

class DialogDesigns : public ManagerFixture {};

TEST_F(DialogDesigns, ASavedDesignLoadsIntoTheDesignPanel) {
  write(scripts.ScriptFolder + QStringLiteral("Partner.EFM"),
        QStringLiteral("[Gruppe]\r\nClass=TPanel\r\nLeft=4\r\nTop=4\r\nWidth=200\r\nHeight=80\r\n"
                       "[Hinweis]\r\nClass=TLabel\r\nParent=Gruppe\r\nCaption=Geht's noch?\r\n"
                       "[Pruefen]\r\nClass=TButton\r\nCaption=Prüfen\r\nLeft=10\r\nEnabled=False\r\n"));
  scripts.Project.WriteValue(QStringLiteral("Partner"), QStringLiteral("EFM"), QStringLiteral("Partner.EFM"));
  QWidget panel;
  scripts.SetDesignPanel(QStringLiteral("Partner"), &panel);
  scripts.LoadDesignedForm();

  auto* button = panel.findChild<QPushButton*>(QStringLiteral("Pruefen"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Prüfen"));
  EXPECT_EQ(button->x(), 10);
  EXPECT_FALSE(button->isEnabled());
  auto* group = panel.findChild<QWidget*>(QStringLiteral("Gruppe"));
  auto* label = panel.findChild<QLabel*>(QStringLiteral("Hinweis"));
  ASSERT_NE(group, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->parentWidget(), group);
  EXPECT_EQ(label->text(), QStringLiteral("Geht's noch?"));
}

TEST_F(DialogDesigns, ANameThatIsNoIdentifierIsRefusedAndNothingIsBuilt) {
  EXPECT_THROW(dialogLayoutScript("[B1]\r\nClass=TButton\r\nCaption:=x;Halt;//=1\r\n"), std::runtime_error);
  write(scripts.ScriptFolder + QStringLiteral("Kaputt.EFM"), QStringLiteral("[B1]\r\nClass=TButton;Halt\r\n"));
  scripts.Project.WriteValue(QStringLiteral("Kaputt"), QStringLiteral("EFM"), QStringLiteral("Kaputt.EFM"));
  QWidget panel;
  scripts.SetDesignPanel(QStringLiteral("Kaputt"), &panel);
  scripts.LoadDesignedForm();  // reported, not raised
  EXPECT_TRUE(panel.findChildren<QWidget*>().isEmpty());
  EXPECT_TRUE(programLog().contains(QStringLiteral("LoadComponent")));
}

}  // namespace
}  // namespace velmora::scripting
