// The helper routines shown as the user meets them: the bubble beside the
// spot or field, the list-name question, the about box.
#include "core/forms/help_topics.h"
#include "core/forms/tests/modal_helper.h"
#include "desk/dialogs/qd_bubble.h"
#include "desk/dialogs/qd_info.h"
#include "desk/dialogs/qt_kdrlist_save.h"
#include "desk/helpers/bubble_helpers.h"
#include "desk/helpers/list_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace velmora::desk {
namespace {

using core::testing::whenModal;

struct SeenBubble {
  QPoint topLeft;
  QString title, text;
  int titleTop = -1, textTop = -1;
  QSize size;
};

template <typename Bubble>
void closeByClick(SeenBubble& seen) {
  whenModal<Bubble>([&seen](Bubble& bubble) {
    seen = {bubble.pos(), bubble.titel->text(), bubble.msg->text(), bubble.titel->y(), bubble.msg->y(), bubble.size()};
    QTest::mouseClick(&bubble, Qt::LeftButton, {}, QPoint(60, 60));
  });
}

TEST(Bubbles, AtPointOpensBelowRightOfTheSpot) {
  SeenBubble seen;
  closeByClick<Tqd_bubble2>(seen);
  ShowBubbleAtPoint(300, 200, QStringLiteral("Firma"), QStringLiteral("Bitte geben Sie einen Firmennamen ein."));
  EXPECT_EQ(seen.topLeft, QPoint(305, 200 + seen.size.height() / 2 + 4));
  EXPECT_EQ(seen.title, QStringLiteral("Firma"));
  EXPECT_EQ(seen.text, QStringLiteral("Bitte geben Sie einen Firmennamen ein."));
  EXPECT_EQ(seen.titleTop, 30);
  EXPECT_EQ(seen.textTop, 47);
}

TEST(Bubbles, AtRectOpensAboveLeftOfTheSummedPoint) {
  SeenBubble seen;
  closeByClick<Tqd_bubble>(seen);
  ShowBubbleAtRect(100, 400, 50, 300, QStringLiteral("Hinweis"), QStringLiteral("Text"));
  EXPECT_EQ(seen.topLeft, QPoint(500 - seen.size.width() + 50, 350 - seen.size.height() / 2 - 15));
  EXPECT_EQ(seen.titleTop, 19);
  EXPECT_EQ(seen.textTop, 37);
}

// The tail points at the failing field itself, whichever row of the form
// it is in (it pointed two rows below).
TEST(Bubbles, TailPointsAtTheFailingField) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  std::vector<QLineEdit*> fields;
  for (int row = 0; row < 4; ++row) {
    fields.push_back(new QLineEdit(&form));
    layout->addWidget(fields.back());
  }
  form.move(120, 80);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (QLineEdit* failing : fields) {
    SeenBubble seen;
    closeByClick<Tqd_bubble2>(seen);
    ShowBubbleAtControl(*failing, QStringLiteral("Internet"), QStringLiteral("Die Adresse ist ungültig."));
    const QRect field(failing->mapToGlobal(QPoint(0, 0)), failing->size());
    const QPoint tip = seen.topLeft + BubbleWindow::tailTip(true);
    EXPECT_TRUE(field.contains(tip)) << "tip (" << tip.x() << ", " << tip.y() << "), field at " << field.y();
    EXPECT_EQ(seen.text, QStringLiteral("Die Adresse ist ungültig."));
  }
}

// The window is shaped like the bubble: its corners are not part of it, so
// no desktop paints them (black without a compositor).
TEST(Bubbles, WindowHasTheBubblesShape) {
  for (const bool tailUp : {true, false}) {
    std::unique_ptr<BubbleWindow> bubble;
    if (tailUp)
      bubble = std::make_unique<Tqd_bubble2>();
    else
      bubble = std::make_unique<Tqd_bubble>();
    const QRegion shape = bubble->mask();
    EXPECT_FALSE(bubble->testAttribute(Qt::WA_TranslucentBackground));
    for (const QPoint corner : {QPoint(0, 0), QPoint(279, 0), QPoint(0, 109), QPoint(279, 109)})
      EXPECT_FALSE(shape.contains(corner)) << tailUp << " corner " << corner.x() << "," << corner.y();
    EXPECT_TRUE(shape.contains(QPoint(140, 55)));
    EXPECT_TRUE(shape.contains(BubbleWindow::tailTip(tailUp) + (tailUp ? QPoint(2, 2) : QPoint(0, -2))));
  }
}

database::InfList users() {
  database::InfList list(1);
  list[0].text = QStringLiteral("Berg, Anna");
  list[0].info.Id = 7;
  return list;
}

TEST(AskAddressListName, SavedNameAndUser) {
  whenModal<Tqt_kdrlist_save>([](Tqt_kdrlist_save& dialog) {
    EXPECT_EQ(dialog.kl_name->text(), QStringLiteral("Alt"));
    dialog.kl_name->clear();
    dialog.btn_save->click();  // no name: stays open
    EXPECT_TRUE(dialog.isVisible());
    dialog.kl_name->setText(QStringLiteral("Neu"));
    dialog.kl_mitarbeiter->setCurrentIndex(1);
    dialog.btn_save->click();
  });
  QString name = QStringLiteral("Alt");
  int worker = -1;
  EXPECT_TRUE(AskAddressListName(name, worker, users()));
  EXPECT_EQ(name, QStringLiteral("Neu"));
  EXPECT_EQ(worker, 7);
}

TEST(AskAddressListName, CancelKeepsTheValues) {
  whenModal<Tqt_kdrlist_save>([](Tqt_kdrlist_save& dialog) {
    EXPECT_EQ(dialog.kl_mitarbeiter->currentIndex(), 1);
    dialog.kl_name->setText(QStringLiteral("Anders"));
    dialog.kl_mitarbeiter->setCurrentIndex(0);
    dialog.btn_cancel->click();
  });
  QString name = QStringLiteral("Alt");
  int worker = 7;
  EXPECT_FALSE(AskAddressListName(name, worker, users()));
  EXPECT_EQ(name, QStringLiteral("Alt"));
  EXPECT_EQ(worker, 7);
}

TEST(ShowAbout, HelpWorksOnlyWithAHelpViewer) {
  QStringList shown;
  for (const bool viewer : {false, true}) {
    if (viewer) core::setHtmlHelpViewer([&](const QString& topic) { shown << topic; });
    bool helpEnabled = !viewer;
    QString notice;
    whenModal<Tqd_info>([&](Tqd_info& box) {
      helpEnabled = box.btn_help->isEnabled();
      notice = box.btn_help->toolTip();
      box.btn_help->click();
      box.btn_weiter->click();
    });
    ShowAbout();
    EXPECT_EQ(helpEnabled, viewer);
    EXPECT_EQ(notice.isEmpty(), viewer) << notice.toStdString();
  }
  core::setHtmlHelpViewer(nullptr);
  EXPECT_EQ(shown, QStringList{QStringLiteral("desktop.html")});
}

TEST(ShowAbout, ShowsProductAndVersionUntilWeiter) {
  QString product, version;
  whenModal<Tqd_info>([&](Tqd_info& box) {
    product = box.Product_Name->text();
    version = box.versionname->text();
    box.btn_weiter->click();
  });
  ShowAbout();
  EXPECT_FALSE(product.isEmpty());
  EXPECT_TRUE(version.startsWith(QStringLiteral("Version "))) << version.toStdString();
}

}  // namespace
}  // namespace velmora::desk
