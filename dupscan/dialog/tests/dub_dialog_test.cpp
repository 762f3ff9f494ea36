#include "dupscan/dialog/dub_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace velmora::dupscan {
namespace {

TDubFields fields(const char* firma, const char* firma2, int score) {
  TDubFields f;
  f.ValFirma = firma;
  f.ValFirma2 = firma2;
  f.ValStr =
      "Hauptstra\xDF"
      "e 5";
  f.ValPLZ = "80331";
  f.ValOrt = "M\xFCnchen";
  f.Score = score;
  return f;
}

// Runs ShowDubDialog and acts on the modal dialog once it is shown.
bool runDialog(bool showAll, StoredDecision& decision, std::function<void(TDubDlg&)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<TDubDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
  return ShowDubDialog(fields("Neu", "GmbH", 0), {fields("Alt", "AG", 330), fields("Alt", "", 285)}, showAll, decision);
}

TEST(TDubDlg, ShowsTheNewAddressAndTheCandidates) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TDubDlg dialog(fields("Neu", "GmbH", 0), {fields("Alt", "AG", 330), fields("Alt", "", 285)}, true);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dubletten Check"));
  EXPECT_EQ(dialog.Company->text(), QStringLiteral("Neu GmbH"));
  EXPECT_EQ(dialog.Strasse->text(), QStringLiteral("Hauptstraße 5"));
  ASSERT_EQ(dialog.DupView->topLevelItemCount(), 2);
  EXPECT_EQ(dialog.DupView->topLevelItem(0)->text(0), QStringLiteral("Alt AG"));
  EXPECT_EQ(dialog.DupView->topLevelItem(0)->text(4), QStringLiteral("100,00 %"));
  EXPECT_EQ(dialog.DupView->topLevelItem(1)->text(4), QStringLiteral("86,36 %"));
  EXPECT_EQ(dialog.height(), 393);
  EXPECT_TRUE(dialog.Button2->isDefault());
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(SimilarityText(285), QStringLiteral("86.36 %"));
}

TEST(TDubDlg, WithoutShowAllThePanelIsGoneAndTheWindowLower) {
  TDubDlg dialog(fields("Neu", "", 0), {}, false);
  EXPECT_TRUE(dialog.Panel4->isHidden());
  EXPECT_EQ(dialog.height(), 393 - 53);
}

TEST(ShowDubDialog, MapsTheWayTheDialogWasClosed) {
  struct Case {
    const char* name;
    std::function<void(TDubDlg&)> act;
    bool keep;
    StoredDecision decision;
  };
  const Case cases[] = {
      {"Akzeptieren", [](TDubDlg& d) { d.Button1->click(); }, true, {}},
      {"Verwerfen", [](TDubDlg& d) { d.Button2->click(); }, false, {}},
      {"close box", [](TDubDlg& d) { d.close(); }, false, {}},
      {"alle akzeptieren 87",
       [](TDubDlg& d) {
         d.SpinEdit1->setValue(87);
         d.Button7->click();
       },
       true,
       {true, true, 287}},
      {"alle verwerfen 100", [](TDubDlg& d) { d.Button8->click(); }, false, {true, false, 330}},
  };
  for (const Case& c : cases) {
    StoredDecision decision;
    EXPECT_EQ(runDialog(true, decision, c.act), c.keep) << c.name;
    EXPECT_EQ(decision.applyToAll, c.decision.applyToAll) << c.name;
    EXPECT_EQ(decision.acceptAll, c.decision.acceptAll) << c.name;
    EXPECT_EQ(decision.allThreshold, c.decision.allThreshold) << c.name;
  }
}

TEST(ShowDubDialog, EnterDiscards) {
  StoredDecision decision;
  const bool keep = runDialog(false, decision, [](TDubDlg& d) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&d, &enter);
  });
  EXPECT_FALSE(keep);
  EXPECT_FALSE(decision.applyToAll);
}

}  // namespace
}  // namespace velmora::dupscan
