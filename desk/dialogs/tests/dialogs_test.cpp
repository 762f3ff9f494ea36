// The small dialogs: the list report's sentences, the list-name dialog's
// check and user choice, the placeholders of the system's texts.
#include "desk/dialogs/list_channel_texts.h"
#include "desk/dialogs/placeholder_text.h"
#include "desk/dialogs/qd_kdrlist_info.h"
#include "desk/dialogs/qt_kdrlist_save.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora::desk {
namespace {

TEST(PlaceholderText, FillsEachPlaceholderInTurn) {
  EXPECT_EQ(fillPlaceholders("%d Adressen von %d aktiv", {"5", "80"}), "5 Adressen von 80 aktiv");
  EXPECT_EQ(fillPlaceholders("%s sind %s", {"2"}), "2 sind %s");  // a missing value leaves the placeholder
  EXPECT_EQ(fillPlaceholders("100 % sicher, %", {"x"}), "100 % sicher, %");
}

TEST(ListChannelTexts, NoneSomeAll) {
  const struct {
    ListChannel channel;
    ChannelCount count;
    const char* text;
  } cases[] = {
      {ListChannel::EMail, {0, 0}, "Ungeeignet. Keine Adresse ist mittels EMail erreichbar."},
      {ListChannel::EMail, {10, 0}, "Geeignet. Alle Adressen sind per EMail erreichbar."},
      {ListChannel::Fax, {8, 2}, "2 der Adressen sind nicht per Telefax erreichbar, 8 sind erreichbar."},
      {ListChannel::Phone, {0, 5}, "Ungeeignet. Keine Adresse ist mittels Telefon erreichbar."},
      {ListChannel::Street, {3, 1}, "1 der Adressen haben keine Straßenzuweisung, 3 sind erreichbar."},
      {ListChannel::City, {4, 0}, "Geeignet. Alle Adressen haben eine Ortszuweisung."},
      {ListChannel::Zip, {0, 4}, "Ungeeignet. Keine der Adresse hat eine PLZ-Zuweisung."},
  };
  for (const auto& c : cases) EXPECT_EQ(channelText(c.channel, c.count), QString::fromUtf8(c.text));
}

TEST(ListReport, EmptyListShowsNoneEverywhere) {
  Tqd_kdrlist_info dialog;
  dialog.showStatistics(ListChannelStatistics{}, 0);
  for (QLabel* label :
       {dialog.email_cap, dialog.tel_cap, dialog.fax_cap, dialog.brief_cap, dialog.brief_cap1, dialog.brief_cap2})
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("Ungeeignet."))) << label->objectName().toStdString();
  EXPECT_EQ(dialog.db_rec->text(), QStringLiteral("Die Liste enthält 0 Adressen."));
}

TEST(ListReport, EachLabelShowsItsOwnChannel) {
  ListChannelStatistics s;
  s.email = {10, 0};
  s.fax = {8, 2};
  s.tel = {0, 10};
  s.street = {10, 0};
  s.city = {9, 1};
  s.zip = {10, 0};
  Tqd_kdrlist_info dialog;
  dialog.showStatistics(s, 10);
  EXPECT_EQ(dialog.email_cap->text(), channelText(ListChannel::EMail, s.email));
  EXPECT_EQ(dialog.fax_cap->text(), channelText(ListChannel::Fax, s.fax));
  EXPECT_EQ(dialog.tel_cap->text(), channelText(ListChannel::Phone, s.tel));
  EXPECT_EQ(dialog.brief_cap1->text(), channelText(ListChannel::City, s.city));
  EXPECT_EQ(dialog.db_rec->text(), QStringLiteral("Die Liste enthält 10 Adressen."));
}

database::InfList twoUsers() {
  database::InfList users(2);
  users[0].text = QStringLiteral("Berg, Anna");
  users[0].info.Id = 7;
  users[1].text = QStringLiteral("Kurz, Otto");
  users[1].info.Id = 9;
  return users;
}

TEST(ListNameDialog, WorkerSelection) {
  const struct {
    int workerId;
    int index;
    int selected;
  } cases[] = {{-1, 0, -1}, {9, 2, 9}, {42, 0, -1}};
  for (const auto& c : cases) {
    Tqt_kdrlist_save dialog;
    dialog.fillWorkers(twoUsers(), c.workerId);
    EXPECT_EQ(dialog.kl_mitarbeiter->count(), 3);
    EXPECT_EQ(dialog.kl_mitarbeiter->currentIndex(), c.index) << c.workerId;
    EXPECT_EQ(dialog.selectedWorkerId(), c.selected) << c.workerId;
  }
}

TEST(ListNameDialog, SaveNeedsAName) {
  Tqt_kdrlist_save dialog;
  dialog.show();
  dialog.btn_save->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  dialog.kl_name->setText(QStringLiteral("Messe 2024"));
  dialog.btn_save->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace velmora::desk
