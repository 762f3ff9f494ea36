/*
 * Checks the parts that need neither the list window nor a database: the naming rules, the add-on
 * grid's columns and the layout files. The layout tests share a saver without a document store, on
 * a temporary folder of their own, so what counts is the files in it. SaveFiles() writes them, and
 * ApplyFiles() reads back the parts asked for.
 */
#include "contacts/listwindow/addon_grid.h"
#include "contacts/listwindow/list_layout_saver.h"
#include "contacts/listwindow/list_rules.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace velmora::contacts {
namespace {

// A name passes when its only asterisk is the last character: "A*B*" ends with one but has two.
// The empty name counts as a system list as well.
TEST(ListRules, AListMadeByTheSystemEndsWithItsOnlyAsterisk) {
  const struct {
    const char* name;
    bool system;
  } cases[] = {{"", true},  {"Suchergebnis*", true}, {"Messe*2024", false}, {"Kunden", false},
               {"*", true}, {"A*B*", false}};
  for (const auto& c : cases) EXPECT_EQ(isSystemList(QString::fromUtf8(c.name)), c.system) << c.name;
}

// Dot, space and underscore go, while a letter outside ASCII stays.
TEST(ListRules, AnAddOnColumnsNameKeepsLettersDigitsAndTheBackquote) {
  EXPECT_EQ(addOnColumnName(QStringLiteral("TERMIN.ART")), QStringLiteral("TERMINART"));
  EXPECT_EQ(addOnColumnName(QStringLiteral("Erstellt um ")), QStringLiteral("Erstelltum"));
  EXPECT_EQ(addOnColumnName(QStringLiteral("Für`1_ä")), QStringLiteral("Für`1ä"));
}

// TERMIN.ART and TERMIN_ART both shorten to TERMINART, so the second is refused. Before makeView()
// there is no view to add to and the answer is nullptr.
TEST(AddOnGrid, RefusesAColumnBeforeItsViewAndASecondColumnOfTheSameName) {
  ListWindowServices services;
  TAddOnGrid addOn(services, QStringLiteral("Termin"));
  EXPECT_EQ(addOn.AddColumn(QStringLiteral("Art"), QStringLiteral("ART"), -1, 57, true), nullptr);
  QWidget parent;
  addOn.makeView(&parent);
  AddOnColumn* art = addOn.AddColumn(QStringLiteral("Art"), QStringLiteral("TERMIN.ART"), 0, 57, true);
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->name, QStringLiteral("TERMINART"));
  EXPECT_EQ(addOn.AddColumn(QStringLiteral("Art 2"), QStringLiteral("TERMIN_ART"), -1, 10, false), nullptr);
}

class LayoutFiles : public ::testing::Test {
 protected:
  void writeFilter(const QByteArray& content) {
    // Saving an empty layout first creates the set of files, so a test changes only the content of
    // the filter file.
    saver.Layout = {};
    ASSERT_TRUE(saver.SaveFiles());
    QFile file(saver.filterFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  QTemporaryDir folder{velmora::testing::tempDir() + QStringLiteral("/listlayout-XXXXXX")};
  vmLstSaver saver{nullptr, folder.path()};
};

TEST_F(LayoutFiles, TheDataFieldSwitchNeedsExactlyTwoLinesEndingInZeroOrOne) {
  const struct {
    const char* content;
    bool usable;
    int tag;
  } cases[] = {
      {"\n1\n", true, 1}, {"\n0\n", true, 0}, {"\n2\n", false, -1}, {"\n1\nx\n", false, -1}, {"\n", false, -1}};
  for (const auto& c : cases) {
    writeFilter(c.content);
    // -1 is neither of the switch's values, so it shows that a refused file leaves GridTag alone.
    saver.GridTag = -1;
    EXPECT_EQ(saver.ApplyFiles(vmLstSaver::DataFields), c.usable) << c.content;
    EXPECT_EQ(saver.GridTag, c.tag) << c.content;
  }
}

TEST_F(LayoutFiles, TheFilesGiveBackColumnsSummariesAndTheFilter) {
  grid::GridLayout layout;
  layout.columns = {{QStringLiteral("FIRMA"), 180, true}, {QStringLiteral("ORT"), 90, false}};
  layout.footerVisible = true;
  layout.footerSummaries = {{QStringLiteral("ADRESS_ID"), grid::SummaryKind::Count}};
  layout.groups = {QStringLiteral("ORT")};
  // The semicolon, the space and the umlaut in the value have to survive the trip through the
  // file.
  layout.conditions = {{QStringLiteral("ORT"), grid::FilterOperator::Equal, QStringLiteral("Köln; Bonn")}};
  saver.Layout = layout;
  saver.GridTag = 1;
  ASSERT_TRUE(saver.SaveFiles());

  vmLstSaver reader(nullptr, folder.path());
  ASSERT_TRUE(
      reader.ApplyFiles(vmLstSaver::Columns | vmLstSaver::Filter | vmLstSaver::ViewLayout | vmLstSaver::DataFields));
  EXPECT_EQ(reader.Layout.columns, layout.columns);
  EXPECT_EQ(reader.Layout.footerSummaries, layout.footerSummaries);
  EXPECT_EQ(reader.Layout.groups, layout.groups);
  EXPECT_EQ(reader.Layout.conditions, layout.conditions);
  EXPECT_TRUE(reader.Layout.filterActive);
  EXPECT_EQ(reader.GridTag, 1);

  // Without the filter part, the stored filter stays off.
  vmLstSaver columnsOnly(nullptr, folder.path());
  ASSERT_TRUE(columnsOnly.ApplyFiles(vmLstSaver::Columns));
  EXPECT_FALSE(columnsOnly.Layout.filterActive);
  EXPECT_TRUE(columnsOnly.Layout.conditions.empty());
}

TEST_F(LayoutFiles, WithoutSumFileNothingIsApplied) {
  // Nothing was saved before, so the fixture's folder is still empty.
  EXPECT_FALSE(saver.ApplyFiles(vmLstSaver::DataFields));
  EXPECT_FALSE(saver.Load(vmLstSaver::Columns));  // no store: nothing to restore
}

}  // namespace
}  // namespace velmora::contacts
