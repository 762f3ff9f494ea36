// The groups of the card's band bar over a real tenant: showing and hiding
// bands, the layout file of a scheme and its correction when groups are
// gone, and filling and saving the values of the shown groups, also when
// the bar sits in a scroll area that shows only some of them.

#include "desk/datafields/gruppen.h"

#include "core/controls/band_bar.h"
#include "core/controls/speed_button.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/strings/testing/session_tenant.h"
#include "desk/datafields/datenfeld_bereich.h"
#include "desk/datafields/group_frames.h"
#include "desk/datafields/group_manager.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace velmora::desk {
namespace {

class GruppenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(900, 700);
    bar = new core::TBandBar(&host);
    bar->resize(900, 700);
    address = new QLabel(QStringLiteral("Adresse"), bar);
    address->setMinimumHeight(150);
    info = new Tdf_frameinfo(bar);
    for (const char* group : {"Technik", "Verträge", "Anfahrt"}) {
      sql.AddGroup(QString::fromUtf8(group));
      for (const char* caption : {"Erstes", "Zweites"}) {
        database::TDatenfeld f;
        f.Caption = QString::fromUtf8(caption);
        f.Groupname = QString::fromUtf8(group);
        sql.InsertField(f);
      }
    }
    host.show();
    rebuild();
  }

  // As the main window builds its groups: the two special ones, then the
  // data-field groups of the tenant.
  void rebuild() {
    groups = std::make_unique<tgruppen>(sql, &host);
    groups->setReBar(bar);
    groups->grpm->FileName = QStringLiteral("Standard Desktop.dsk");
    groups->grpm->OnSchemeCorretur = [this] { ++corrections; };
    groups->AddSpecialGruppe(QStringLiteral("Adresse"), address, 200);
    groups->AddSpecialGruppe(QStringLiteral("Infos"), info);
    groups->LoadGroups();
  }
  std::vector<QString> shown() const {
    std::vector<QString> names;
    for (int band = 0; band < bar->bandCount(); ++band) {
      QString caption;
      groups->GetGroupCaption(bar->imageIndex(band), caption);
      names.push_back(caption + (bar->breakFlag(band) ? QStringLiteral("|") : QString()));
    }
    return names;
  }
  QLineEdit* firstEdit(const char* group) const {
    return groups->groupNamed(QString::fromUtf8(group))->Frame->Panel3->findChild<QLineEdit*>(QStringLiteral("text0"));
  }

  database::testing::SessionTenant session{QStringLiteral("gruppen")};
  database::TSQLDatenfelder sql{*session.transaction, QStringLiteral("DE_DE")};
  QWidget host;
  core::TBandBar* bar;
  QLabel* address;
  QPointer<Tdf_frameinfo> info;
  std::unique_ptr<tgruppen> groups;
  int corrections = 0;
};

// A special frame that grew after its group was added (the address frame
// turned to a taller page) gets a band of its new height when shown again.
TEST_F(GruppenTest, ASpecialBandTakesTheHeightItsFrameNeedsNow) {
  TGruppe* adresse = groups->getGruppe(0);
  groups->ShowGruppe(adresse);
  ASSERT_EQ(shown(), std::vector<QString>{"Adresse"});
  EXPECT_GE(bar->bandHeight(0), 150);
  groups->DelToReBar(0);
  address->setMinimumHeight(420);
  groups->ShowGruppe(adresse);
  ASSERT_EQ(shown(), std::vector<QString>{"Adresse"});
  EXPECT_GE(bar->bandHeight(0), 420);
}

TEST_F(GruppenTest, AGroupIsShownOnceAndHidingItFreesOnlyItsBand) {
  TGruppe* technik = groups->getgrpNAme("technik");
  ASSERT_NE(technik, nullptr);
  EXPECT_EQ(technik->GroupIndex, 2);
  groups->ShowGruppe(technik);
  groups->ShowGruppe(technik);
  groups->ShowGruppe(groups->getGruppe(1));
  EXPECT_EQ(shown(), (std::vector<QString>{"Technik", "Infos"}));
  EXPECT_NE(firstEdit("Technik"), nullptr);
  QPointer<QWidget> container = bar->bandControl(0);

  groups->DelToReBar(1);
  EXPECT_EQ(shown(), std::vector<QString>{"Technik"});
  ASSERT_FALSE(info.isNull());
  EXPECT_EQ(info->parentWidget(), bar) << "the info frame waits with its owner";
  technik->Frame->btncloseClick();
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(container.isNull());
  EXPECT_FALSE(technik->Frame.isNull());

  groups->ShowGruppe(groups->getGruppe(1));
  EXPECT_EQ(shown(), std::vector<QString>{"Infos"});
  EXPECT_EQ(info->parentWidget(), bar->bandControl(0));
}

// "Gruppe in neuer Zeile anordnen" on a group frame: its band begins a row
// and the bar is redrawn; a band that begins a row already is left alone.
TEST_F(GruppenTest, TheNewRowButtonBreaksItsBandOnceAndRedrawsTheBar) {
  for (const char* name : {"Technik", "Anfahrt"}) groups->ShowGruppe(groups->getgrpNAme(name));
  ASSERT_EQ(shown(), (std::vector<QString>{"Technik", "Anfahrt"}));
  TGruppenModul& anfahrt = *groups->groupNamed("Anfahrt")->Frame;
  const int redraws = groups->grpm->redraws();

  anfahrt.SpeedButton1Click();
  EXPECT_EQ(shown(), (std::vector<QString>{"Technik", "Anfahrt|"}));
  EXPECT_EQ(groups->grpm->redraws(), redraws + 1);

  anfahrt.SpeedButton1Click();
  EXPECT_EQ(shown(), (std::vector<QString>{"Technik", "Anfahrt|"}));
  EXPECT_EQ(groups->grpm->redraws(), redraws + 1);
}

TEST_F(GruppenTest, NamesDifferingOnlyInCaseFindTheLaterGroup) {
  groups->AddGruppe(QStringLiteral("TECHNIK"));
  EXPECT_EQ(groups->getgrpNAme("Technik")->GroupIndex, 5);
  EXPECT_EQ(groups->ActGrpName(), "TECHNIK");
}

TEST_F(GruppenTest, TheLayoutOfASchemeComesBackAndDropsBandsOfGroupsThatAreGone) {
  groups->ShowGruppe(groups->getGruppe(0));
  groups->ShowGruppe(groups->getgrpNAme("Technik"));
  groups->ShowGruppe(groups->getgrpNAme("Anfahrt"));
  bar->setBreakFlag(2, true);
  bar->setBandWidth(0, 400);
  bar->setBandWidth(1, 300);
  groups->grpm->writeConfig();
  const QString file = QDir(layoutFolder()).filePath("Standard Desktop.dsk");
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_FALSE(file.startsWith(velmora::testing::homeDir())) << "never in the program folder";

  groups->ClearReBar(7);
  ASSERT_TRUE(groups->ReadFromGruppenFile());
  EXPECT_EQ(shown(), (std::vector<QString>{"Adresse", "Technik", "Anfahrt|"}));
  EXPECT_EQ(bar->bandRect(0).width(), 400);
  EXPECT_NE(firstEdit("Anfahrt"), nullptr);
  EXPECT_EQ(corrections, 0);

  ASSERT_TRUE(sql.DelGroup("Technik"));
  rebuild();
  ASSERT_TRUE(groups->ReadFromGruppenFile());
  EXPECT_EQ(shown(), (std::vector<QString>{"Adresse", "Anfahrt|"})) << "Anfahrt is found by its name";
  EXPECT_EQ(corrections, 1);
}

TEST_F(GruppenTest, ASchemeNameNeverLeadsOutOfTheLayoutFolder) {
  for (const char* name : {"../../Fremd.dsk", "/etc/Fremd.dsk", "..\\Fremd.dsk"}) {
    groups->grpm->FileName = QString::fromUtf8(name);
    const QFileInfo file(groups->grpm->filePath());
    EXPECT_EQ(file.absolutePath(), QDir(layoutFolder()).absolutePath()) << name;
  }
  groups->grpm->writeConfig();
  EXPECT_TRUE(QFile::exists(QDir(layoutFolder()).filePath(QStringLiteral(".._Fremd.dsk"))));
}

TEST_F(GruppenTest, ALayoutWithoutNamesKeepsNegativeIndexesAndDropsThoseBeyondTheGroups) {
  QFile file(QDir(layoutFolder()).filePath("Standard Desktop.dsk"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Velmora-Desktop]\nBand=0;0;300;\nBand=5;0;300;\nBand=-1;0;300;\nBand=4;1;300;\n");
  file.close();
  ASSERT_TRUE(groups->ReadFromGruppenFile());
  std::vector<int> images;
  for (int band = 0; band < bar->bandCount(); ++band) images.push_back(bar->imageIndex(band));
  EXPECT_EQ(images, (std::vector<int>{0, -1, 4}));
  EXPECT_EQ(corrections, 1);

  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("kein Layout");
  file.close();
  EXPECT_FALSE(groups->ReadFromGruppenFile());
  EXPECT_FALSE(groups->grpm->filePath().isEmpty());
}

TEST_F(GruppenTest, MovingToAnotherAddressReadsItsValuesOnceAndOnlyShownGroupsAreSaved) {
  for (const char* name : {"Technik", "Verträge", "Anfahrt"}) groups->ShowGruppe(groups->getgrpNAme(name));
  sql.RefID = 10;
  for (const char* name : {"Technik", "Verträge", "Anfahrt"}) {
    const database::TDatenfeldListe fields = sql.LoadGroupFields(QString::fromUtf8(name));
    sql.WriteValue(fields.front().Tag, QStringLiteral("Wert ") + QString::fromUtf8(name), QString::fromUtf8(name));
  }
  const int readsBefore = sql.valueCacheReads();
  ASSERT_TRUE(groups->LoadDataFieldValues());
  EXPECT_EQ(sql.valueCacheReads() - readsBefore, 1) << "one read for all groups of the address";
  EXPECT_EQ(firstEdit("Verträge")->text(), "Wert Verträge");

  groups->DelToReBar(groups->getgrpNAme("Anfahrt")->GroupIndex);
  firstEdit("Technik")->setText("neu");
  firstEdit("Anfahrt")->setText("versteckt");
  sql.RefID = 11;
  ASSERT_TRUE(groups->SaveDataFieldValues());
  EXPECT_EQ(sql.GetFieldValue(sql.LoadGroupFields("Technik").front().Tag, 11), "neu");
  EXPECT_EQ(sql.GetFieldValue(sql.LoadGroupFields("Verträge").front().Tag, 11), "Wert Verträge");
  EXPECT_TRUE(sql.GetFieldValue(sql.LoadGroupFields("Anfahrt").front().Tag, 11).isEmpty())
      << "a hidden group is not saved";
}

// The card's bar in a scroll area that shows the first group only; the
// first field of every group holds "<group> <address>" at addresses 10 and
// 11.
class GruppenInScrollAreaTest : public GruppenTest {
 protected:
  void SetUp() override {
    GruppenTest::SetUp();
    area = new QScrollArea(&host);
    area->setWidgetResizable(true);
    area->setWidget(bar);
    area->setGeometry(0, 0, 900, 120);
    area->show();
    for (const char* name : {"Technik", "Verträge", "Anfahrt"}) groups->ShowGruppe(groups->getgrpNAme(name));
    for (int ref : {10, 11}) {
      sql.RefID = ref;
      for (const char* name : {"Technik", "Verträge", "Anfahrt"})
        sql.WriteValue(firstTag(name), QStringLiteral("%1 %2").arg(QString::fromUtf8(name)).arg(ref),
                       QString::fromUtf8(name));
    }
    QApplication::processEvents();
  }
  int firstTag(const char* group) { return sql.LoadGroupFields(QString::fromUtf8(group)).front().Tag; }
  bool seen(const char* group) const {
    return bar->bandInView(bar->bandOfImage(groups->groupNamed(QString::fromUtf8(group))->GroupIndex));
  }
  void moveTo(int ref) {
    sql.RefID = ref;
    ASSERT_TRUE(groups->LoadDataFieldValues());
  }
  void scrollToEnd() { area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum()); }
  void scrollToTop() { area->verticalScrollBar()->setValue(0); }

  QScrollArea* area = nullptr;
};

TEST_F(GruppenInScrollAreaTest, ABandComingIntoViewAfterAMoveShowsTheNewAddress) {
  const struct {
    const char* way;
    bool byGrowing;  // else by scrolling
  } ways[] = {{"scrolled", false}, {"the area grew", true}};
  for (const auto& way : ways) {
    area->resize(900, 120);
    scrollToTop();
    QApplication::processEvents();
    moveTo(10);
    scrollToEnd();
    ASSERT_EQ(firstEdit("Anfahrt")->text(), "Anfahrt 10") << way.way;
    scrollToTop();
    ASSERT_TRUE(seen("Technik"));
    ASSERT_FALSE(seen("Anfahrt"));

    moveTo(11);
    EXPECT_EQ(firstEdit("Technik")->text(), "Technik 11") << way.way;
    if (way.byGrowing)
      area->resize(900, 700);
    else
      scrollToEnd();
    QApplication::processEvents();
    ASSERT_TRUE(seen("Anfahrt")) << way.way;
    EXPECT_EQ(firstEdit("Anfahrt")->text(), "Anfahrt 11") << way.way;
  }
}

TEST_F(GruppenInScrollAreaTest, ASaveKeepsTheStoredValuesOfUnseenGroupsAndWritesEditsOfLateFilledOnes) {
  moveTo(10);
  scrollToEnd();
  scrollToTop();
  moveTo(11);
  ASSERT_FALSE(seen("Anfahrt"));
  firstEdit("Technik")->setText("Technik neu");
  ASSERT_TRUE(groups->SaveDataFieldValues());
  EXPECT_EQ(sql.GetFieldValue(firstTag("Technik"), 11), "Technik neu");
  EXPECT_EQ(sql.GetFieldValue(firstTag("Anfahrt"), 11), "Anfahrt 11") << "never shown with address 11";

  scrollToEnd();
  ASSERT_EQ(firstEdit("Anfahrt")->text(), "Anfahrt 11");
  firstEdit("Anfahrt")->setText("Anfahrt neu");
  ASSERT_TRUE(groups->SaveDataFieldValues());
  EXPECT_EQ(sql.GetFieldValue(firstTag("Anfahrt"), 11), "Anfahrt neu");
  EXPECT_EQ(sql.GetFieldValue(firstTag("Technik"), 11), "Technik neu");
  EXPECT_EQ(sql.GetFieldValue(firstTag("Anfahrt"), 10), "Anfahrt 10");
}

}  // namespace
}  // namespace velmora::desk
