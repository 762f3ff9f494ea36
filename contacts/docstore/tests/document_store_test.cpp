#include "contacts/docstore/layout_copies.h"
#include "contacts/docstore/velm_document.h"
#include "core/log/log_file.h"
#include "database/storedproc/stored_procedures.h"
#include "database/tenantcreate/tests/tenant_fixture.h"
#include "desk/desktops/layout_documents.h"
#include "platform/db/transaction.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

namespace velmora::contacts {
namespace {

QString consoleLog() {
  return QString::fromUtf8(velmora::testing::readFile(core::logFilePath(QStringLiteral("C:\\velmora.log"))));
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

class DocumentStore : public database::TenantTest {
 protected:
  void SetUp() override {
    TenantTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    QDir().mkpath(wordFolder());
    module = std::make_unique<database::Tdb_STOREDPROC>(*work);
    store = std::make_unique<TvelmDocument>(context());
    store->Start();
  }

  DocumentStoreContext context() {
    DocumentStoreContext c;
    c.transaction = [this] { return work.get(); };
    c.procedures = [this] { return module.get(); };
    c.wordDocFolder = [this] { return wordFolder(); };
    c.deleteOrphanCopies = [this] { return deleteOrphans; };
    c.openFile = [this](const QString& path) {
      opened.append(path);
      return true;
    };
    return c;
  }

  QString wordFolder() const { return folder.filePath(QStringLiteral("Dokumente/")); }
  QString scratch(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

  // Stores bytes as a new row of the given kind; returns its DOCID.
  int add(int id2, int id3, const QString& descr, const QByteArray& bytes, const char* name = "Brief.odt") {
    const QString path = scratch(name);
    writeFile(path, bytes);
    store->ID2 = id2;
    store->ID3 = id3;
    store->Descr = descr;
    EXPECT_TRUE(store->AddFromFile(path));
    return store->DOCID;
  }

  QByteArray content(int docId) const {
    return tenant.scalar(QStringLiteral("select CONTENT from VELMDOCS where DOCID = %1").arg(docId)).toBytes();
  }
  int rows() const { return tenant.scalar(QStringLiteral("select count(*) from VELMDOCS")).toInt(); }

  QTemporaryDir folder{velmora::testing::tempDir() + QStringLiteral("/docstore-XXXXXX")};
  std::unique_ptr<database::Tdb_STOREDPROC> module;
  std::unique_ptr<TvelmDocument> store;
  bool deleteOrphans = true;
  QStringList opened;
};

TEST_F(DocumentStore, StoresFilesByteForByteAndReadsThemInEachMode) {
  const QByteArray bytes("PK\x03\x04\x00\xFF\r\nBrief", 14);
  const int first = add(4711, 12, QStringLiteral("Angebot"), bytes, "angebot.odt");
  const int second = add(4711, 12, QStringLiteral("Nachtrag"), "zwei");
  add(4712, 13, QStringLiteral("Fremd"), "drei");
  ASSERT_GT(first, 0);
  EXPECT_EQ(content(first), bytes);
  EXPECT_EQ(tenant.scalar(QStringLiteral("select COMPRESSED from VELMDOCS where DOCID = %1").arg(first)).toInt(), 1);

  // Mode 0: the contact's documents as list items, without their contents.
  QTreeWidget list;
  list.setColumnCount(2);
  store->ListView = &list;
  store->ListDocumentsOf(4711);
  ASSERT_EQ(list.topLevelItemCount(), 2);
  EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("Angebot"));
  EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("angebot.odt")) << "the file name without its folder";
  const auto row = list.topLevelItem(1)->data(0, Qt::UserRole).value<TvelmDocumentInfo>();
  EXPECT_EQ(row.DOCID, second);
  EXPECT_EQ(row.ID3, 12);
  EXPECT_FALSE(row.ContentRead) << "a list reads no contents";
  EXPECT_EQ(store->SelectedDocument(), nullptr);

  // Mode 2: descriptions; mode 1: the last matching row, with its content.
  store->Query(DocumentFilter::documentsOf(4711), 2);
  EXPECT_EQ(store->StrList, (QStringList{QStringLiteral("Angebot"), QStringLiteral("Nachtrag")}));
  store->Query(DocumentFilter::documentsOf(4711), 1);
  ASSERT_NE(store->SelectedDocument(), nullptr);
  EXPECT_EQ(store->SelectedDocument()->DOCID, second);
  store->SelectByDocId(first);
  ASSERT_NE(store->SelectedDocument(), nullptr);
  EXPECT_EQ(store->SelectedDocument()->Content, bytes);
  EXPECT_TRUE(store->SelectedDocument()->FileName.endsWith(QStringLiteral("angebot.odt")));

  store->DeleteSelected();
  EXPECT_EQ(rows(), 2);
}

TEST_F(DocumentStore, FiltersFindEachKindOfRowAndNamesNeverBecomeSql) {
  const QString tricky = QStringLiteral("O'Brien') or (1=1");
  add(-1, -3, tricky, "global");
  add(-1, -3, QStringLiteral("Standard Desktop"), "global 2");
  add(-2, -7, QStringLiteral("Standard Desktop"), "mine");
  add(-2, -8, QStringLiteral("Standard Desktop"), "not mine");
  add(-6, -6, QStringLiteral("Desktop.vmf"), "script");
  add(-7, -7, QStringLiteral("s4::12"), "state");
  add(-5, 12, QStringLiteral("vmAdrList4_FILTER"), "filter");

  const struct {
    DocumentFilter filter;
    QStringList descriptions;
  } cases[] = {
      {DocumentFilter::globalLayouts(), {tricky, QStringLiteral("Standard Desktop")}},
      {DocumentFilter::globalLayout(tricky), {tricky}},
      {DocumentFilter::userLayout(7, QStringLiteral("Standard Desktop")), {QStringLiteral("Standard Desktop")}},
      {DocumentFilter::choosableLayouts(7),
       {tricky, QStringLiteral("Standard Desktop"), QStringLiteral("Standard Desktop")}},
      {DocumentFilter::scriptCopy(QStringLiteral("DESKTOP.VMF")), {QStringLiteral("Desktop.vmf")}},
      {DocumentFilter::selectionState(12), {QStringLiteral("s4::12")}},
      {DocumentFilter::listWindowFile(12, QStringLiteral("vmAdrList4_FILTER")), {QStringLiteral("vmAdrList4_FILTER")}},
      {DocumentFilter::listWindowFile(13, QStringLiteral("vmAdrList4_FILTER")), {}},
  };
  for (const auto& c : cases) {
    store->StrList.clear();
    store->Query(c.filter, 2);
    EXPECT_EQ(store->StrList, c.descriptions) << c.filter.condition().toStdString();
  }
  store->Query(DocumentFilter::userLayout(7, QStringLiteral("Standard Desktop")), 1);
  ASSERT_NE(store->SelectedDocument(), nullptr);
  EXPECT_EQ(store->SelectedDocument()->Content, "mine");
}

TEST_F(DocumentStore, AFileThatCannotBeReadCreatesNoRow) {
  store->ID2 = 4711;
  store->Descr = QStringLiteral("Fehlt");
  EXPECT_FALSE(store->AddFromFile(scratch("missing.doc")));
  EXPECT_EQ(store->DOCID, -1);
  EXPECT_EQ(rows(), 0);

  // A query without a list view to fill fails, is logged and selects nothing.
  store->ListView = nullptr;
  store->Query(DocumentFilter::documentsOf(4711), 0);
  EXPECT_EQ(store->SelectedDocument(), nullptr);
  EXPECT_TRUE(consoleLog().contains(QStringLiteral("Keine Ansichtskomponente")));
}

TEST_F(DocumentStore, ExtractionKeepsAWorkingCopyUnlessToldToOverwrite) {
  const int id = add(4711, 12, QStringLiteral("Brief"), QByteArray("gespeichert\x00", 12), "brief.doc");
  ASSERT_TRUE(store->ExtractToWordDocPath(id));
  const QString copy = wordFolder() + QString::number(id) + QStringLiteral(".doc");
  EXPECT_EQ(store->FileName, copy);
  EXPECT_EQ(velmora::testing::readFile(copy), QByteArray("gespeichert\x00", 12))
      << "the bytes as stored, nothing added";

  writeFile(copy, "in Bearbeitung");
  EXPECT_FALSE(store->ExtractToWordDocPath(id));
  EXPECT_EQ(store->FileName, copy) << "callers open the existing copy";
  EXPECT_EQ(velmora::testing::readFile(copy), "in Bearbeitung");
  store->OverWriteFile = true;
  EXPECT_TRUE(store->ExtractToWordDocPath(id));
  EXPECT_EQ(velmora::testing::readFile(copy), QByteArray("gespeichert\x00", 12));

  EXPECT_FALSE(store->ExtractToWordDocPath(id + 100)) << "no such row";
  EXPECT_TRUE(store->ShellOpen());
  EXPECT_EQ(opened, QStringList{copy});
  store->FileName = scratch("gone.doc");
  EXPECT_FALSE(store->ShellOpen());

  EXPECT_TRUE(store->ExportToFile(id, scratch("export.doc")));
  EXPECT_EQ(velmora::testing::readFile(scratch("export.doc")), QByteArray("gespeichert\x00", 12));
  EXPECT_FALSE(store->SaveToFile(id, scratch("no-folder/export.doc")));
}

TEST_F(DocumentStore, UpdatingFromAFileKeepsTheRowsKindAndAnEmptyFileChangesNothing) {
  const int id = add(4711, 12, QStringLiteral("Brief"), "alt", "brief.doc");
  writeFile(scratch("neu.doc"), "neu");
  EXPECT_TRUE(store->UpdateFromFile(id, scratch("neu.doc")));
  EXPECT_EQ(content(id), "neu");
  EXPECT_EQ(tenant
                .scalar(QStringLiteral("select DESCR || '|' || ID2 || '|' || ID3 || '|' || FILENAME from VELMDOCS "
                                       "where DOCID = %1")
                            .arg(id))
                .toString(),
            QStringLiteral("Brief|4711|12|") + scratch("brief.doc"));
  writeFile(scratch("leer.doc"), "");
  EXPECT_TRUE(store->UpdateFromFile(id, scratch("leer.doc")));
  EXPECT_EQ(content(id), "neu");
  EXPECT_FALSE(store->UpdateFromFile(id + 100, scratch("neu.doc")));
}

TEST_F(DocumentStore, TheSweepWritesBackOnlyWhatItCanStoreAndKeepsEverythingElse) {
  EXPECT_FALSE(store->WriteBackDocuments()) << "an empty folder";

  const int edited = add(4711, 12, QStringLiteral("Brief"), "alt", "brief.doc");
  const int open = add(4711, 12, QStringLiteral("Offen"), "alt");
  const int empty = add(4711, 12, QStringLiteral("Leer"), "alt");
  const auto inFolder = [this](const QString& name) -> QString { return wordFolder() + name; };
  writeFile(inFolder(QString::number(edited) + QStringLiteral(".doc")), "bearbeitet");
  writeFile(inFolder(QString::number(open) + QStringLiteral(".odt")), "noch offen");
  writeFile(inFolder(QStringLiteral(".~lock.") + QString::number(open) + QStringLiteral(".odt#")), "lock");
  writeFile(inFolder(QString::number(empty) + QStringLiteral(".odt")), "");
  writeFile(inFolder(QStringLiteral("4711a.doc")), "fremd");
  writeFile(inFolder(QStringLiteral("Brief.doc")), "fremd");
  writeFile(inFolder(QStringLiteral("999999.doc")), "verwaist");

  EXPECT_TRUE(store->WriteBackDocuments());
  EXPECT_EQ(content(edited), "bearbeitet");
  EXPECT_FALSE(QFile::exists(inFolder(QString::number(edited) + QStringLiteral(".doc")))) << "stored, so deleted";
  EXPECT_EQ(content(open), "alt");
  EXPECT_TRUE(QFile::exists(inFolder(QString::number(open) + QStringLiteral(".odt")))) << "still open in its program";
  EXPECT_EQ(content(empty), "alt");
  EXPECT_TRUE(QFile::exists(inFolder(QString::number(empty) + QStringLiteral(".odt")))) << "an empty file is kept";
  EXPECT_EQ(store->KeptFiles().size(), 1);
  EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("4711a.doc"))));
  EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("Brief.doc"))));
  EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("999999.doc")))) << "its row is gone, DocFailedDel is on";
  EXPECT_TRUE(consoleLog().contains(QStringLiteral("document management error: error updating file: ") +
                                    inFolder(QStringLiteral("999999.doc"))));

  deleteOrphans = false;
  writeFile(inFolder(QStringLiteral("888888.doc")), "verwaist");
  store->WriteBackDocuments();
  EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("888888.doc")))) << "DocFailedDel is off";
}

TEST_F(DocumentStore, TheSweepKeepsTheUsersEditsWhenTheDatabaseRefusesThem) {
  const int id = add(4711, 12, QStringLiteral("Brief"), "alt", "brief.doc");
  const QString copy = wordFolder() + QString::number(id) + QStringLiteral(".doc");
  writeFile(copy, "bearbeitet");
  // A module without a connection fails every write, as after a lost connection.
  database::Tdb_STOREDPROC lost([]() -> db::Transaction* { return nullptr; });
  DocumentStoreContext c = context();
  c.procedures = [&lost] { return &lost; };
  TvelmDocument refusing(c);
  refusing.Start();
  EXPECT_TRUE(refusing.WriteBackDocuments());
  EXPECT_TRUE(QFile::exists(copy)) << "DocFailedDel must not delete edits that were not stored";
  EXPECT_EQ(velmora::testing::readFile(copy), "bearbeitet");
  EXPECT_EQ(content(id), "alt");
  ASSERT_EQ(refusing.KeptFiles().size(), 1);
  EXPECT_TRUE(refusing.KeptFiles().front().startsWith(QString::number(id) + QStringLiteral(".doc: ")));
}

// The layout documents: a user's own are found only for that user, shared
// ones for everybody; an update replaces the content and never creates a
// document; names with quotes and separators are plain values.
TEST_F(DocumentStore, LayoutDocumentsAreTheUsersOwnOrSharedAndFoundByTheirExactName) {
  const desk::LayoutDocumentStore layouts = layoutDocumentsIn([this] { return store.get(); });
  const QString written = scratch("written.dsk");
  const QString fetched = scratch("fetched.dsk");
  auto fetchedContent = [&] { return velmora::testing::readFile(fetched); };
  const desk::LayoutKey own{-2, 7, "Standard Desktop"};
  const desk::LayoutKey shared{-1, 7, "Vertrieb's Nord/Süd"};

  EXPECT_FALSE(layouts.fetch(own, fetched)) << "nothing stored yet";
  writeFile(written, "eins");
  EXPECT_FALSE(layouts.update(own, written)) << "an update creates nothing";
  ASSERT_TRUE(layouts.add(own, written));
  ASSERT_TRUE(layouts.add(shared, written));
  writeFile(written, "zwei");
  ASSERT_TRUE(layouts.update(own, written));
  EXPECT_EQ(tenant.scalar(QStringLiteral("select count(*) from VELMDOCS where ID2 = -2 and ID3 = -7")).toInt(), 1);
  EXPECT_EQ(tenant
                .scalar(QStringLiteral("select count(*) from VELMDOCS where ID2 = -1 and ID3 = -7 and DESCR = "
                                       "'Vertrieb''s Nord/Süd'"))
                .toInt(),
            1);

  ASSERT_TRUE(layouts.fetch(own, fetched));
  EXPECT_EQ(fetchedContent(), "zwei");
  EXPECT_FALSE(layouts.exists({-2, 8, "Standard Desktop"})) << "another user's own layout";
  ASSERT_TRUE(layouts.fetch({-1, 8, shared.name}, fetched)) << "a shared layout, whoever stored it";
  EXPECT_EQ(fetchedContent(), "eins");
  EXPECT_FALSE(layouts.exists({-1, 7, "Vertrieb"}));

  EXPECT_EQ(layouts.names(7, true), QStringList{shared.name});
  EXPECT_EQ(layouts.names(7, false), (QStringList{"Standard Desktop", shared.name}));
  EXPECT_EQ(layouts.names(8, false), QStringList{shared.name});

  EXPECT_TRUE(layouts.remove(shared));
  EXPECT_FALSE(layouts.remove(shared)) << "already gone";
  EXPECT_TRUE(layouts.names(8, false).isEmpty());
}

}  // namespace
}  // namespace velmora::contacts
