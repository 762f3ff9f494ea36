// The phone-number search over the telephony service on a small tenant: the
// hits of a typed number, the hit weight, and a double click that shows a
// hit's address and closes the dialog.
#include "contacts/telephonydialogs/person_list_view.h"
#include "contacts/telephonydialogs/qd_search_tel.h"
#include "desk/telephony/tests/tapi_tenant_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmora::contacts {
namespace {

class PhoneSearch : public desk::testing::TapiTenantFixture {};

TEST_F(PhoneSearch, ShowsTheHitsOfANumberAndADoubleClickShowsTheAddress) {
  Tqd_search_tel dialog(*service);
  EXPECT_TRUE(dialog.dwbs->isChecked());

  // A text without digits searches nothing.
  dialog.telnr->setText(QStringLiteral("Zentrale"));
  dialog.btn_search->click();
  EXPECT_EQ(dialog.resultlist->topLevelItemCount(), 0);
  EXPECT_EQ(dialog.infocap->text(), QStringLiteral("Ergebnis"));

  dialog.telnr->setText(QStringLiteral("040 / 111 222"));
  dialog.btn_search->click();
  ASSERT_EQ(dialog.resultlist->topLevelItemCount(), 1);
  EXPECT_EQ(dialog.resultlist->topLevelItem(0)->text(0), QStringLiteral("Muster GmbH (Firma)"));
  EXPECT_EQ(dialog.infocap->text(), QStringLiteral("Ergebnis (Tefferwahrscheinlichkeit: 100 %)"));

  // A second search shows its own hits only.
  dialog.telnr->setText(QStringLiteral("0221 555100"));
  dialog.btn_search->click();
  ASSERT_EQ(dialog.resultlist->topLevelItemCount(), 1);
  EXPECT_TRUE(dialog.resultlist->topLevelItem(0)->text(0).isEmpty()) << "Kim's salutation gives no caption";

  dialog.telnr->setText(QStringLiteral("01715550001"));
  dialog.btn_search->click();
  ASSERT_EQ(dialog.resultlist->topLevelItemCount(), 1);
  dialog.resultlistDblClick(dialog.resultlist->topLevelItem(0));
  EXPECT_EQ(located, QList<int>{muster});
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(PhoneSearch, AContactPersonsHitShowsItsAddress) {
  Tqd_search_tel dialog(*service);
  dialog.telnr->setText(QStringLiteral("01609990002"));
  dialog.btn_search->click();
  ASSERT_EQ(dialog.resultlist->topLevelItemCount(), 1);
  dialog.resultlistDblClick(dialog.resultlist->topLevelItem(0));
  EXPECT_EQ(located, QList<int>{muster}) << "Eva's hit shows the address she belongs to";
}

}  // namespace
}  // namespace velmora::contacts
