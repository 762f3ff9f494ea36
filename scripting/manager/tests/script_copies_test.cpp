#include "contacts/docstore/velm_document.h"
#include "database/storedproc/stored_procedures.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/transaction.h"
#include "scripting/manager/tests/manager_fixture.h"

#include <gtest/gtest.h>

namespace velmora::scripting {
namespace {

// A script manager over a tenant's document store.
class ScriptCopies : public testing::ManagerFixture {
 protected:
  void SetUp() override {
    ManagerFixture::SetUp();
    connection = tenant.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    work = std::make_unique<db::Transaction>(connection, options);
    procedures = std::make_unique<database::Tdb_STOREDPROC>(*work);
    contacts::DocumentStoreContext context;
    context.transaction = [this] { return work.get(); };
    context.procedures = [this] { return procedures.get(); };
    context.wordDocFolder = [this] { return folder.path() + QStringLiteral("/Dokumente/"); };
    context.deleteOrphanCopies = [] { return false; };
    documents = std::make_unique<contacts::TvelmDocument>(context);
    documents->Start();
    scripts.documentStore = [this] { return documents.get(); };
    scripts.ReadFromDatabase = true;
    writeEventList(QStringLiteral("Kontakt"), {QStringLiteral("Kontakt_OnNew")});
  }

  // A row of kind -6 for the file with a package that writes text.
  void storeCopy(const QString& descr, const char* text) {
    const QString path = folder.filePath(QStringLiteral("kopie.vmf"));
    write(path, QStringLiteral("[Kontakt_OnNew]\r\n0=begin|WriteLn('%1');|end.\r\n").arg(QLatin1String(text)));
    documents->ID2 = -6;
    documents->ID3 = 0;
    documents->Descr = descr;
    ASSERT_TRUE(documents->AddFromFile(path));
  }
  int copies() const { return tenant.scalar(QStringLiteral("select count(*) from VELMDOCS where ID2 = -6")).toInt(); }

  database::testing::TempTenant tenant;
  db::Connection connection;
  std::unique_ptr<db::Transaction> work;
  std::unique_ptr<database::Tdb_STOREDPROC> procedures;
  std::unique_ptr<contacts::TvelmDocument> documents;
};

TEST_F(ScriptCopies, TheLastCopyReadRunsAndStoringReplacesOnlyThatRow) {
  writePackage(QStringLiteral("Kontakt"), QStringLiteral("[Kontakt_OnNew]\r\n0=begin|WriteLn('lokal');|end.\r\n"));
  storeCopy(QStringLiteral("Kontakt.vmf"), "erste");
  storeCopy(QStringLiteral("KONTAKT.VMF"), "zweite");
  ASSERT_TRUE(scripts.ExecuteEvent(QStringLiteral("Kontakt"), QStringLiteral("OnNew")));
  EXPECT_EQ(output.trimmed(), QStringLiteral("zweite"));

  writePackage(QStringLiteral("Kontakt"), QStringLiteral("[Kontakt_OnNew]\r\n0=begin|WriteLn('neu');|end.\r\n"));
  documents->ID3 = 4711;  // left behind by a contact document stored before
  ASSERT_TRUE(scripts.StoreScript(QStringLiteral("Kontakt.vmf")));
  EXPECT_EQ(copies(), 2);
  EXPECT_EQ(tenant
                .scalar(QStringLiteral(
                    "select ID3 from VELMDOCS where DOCID = (select max(DOCID) from VELMDOCS where ID2 = -6)"))
                .toInt(),
            -6);
  output.clear();
  QFile::remove(scripts.ScriptFolder + QStringLiteral("Kontakt.vmf"));
  ASSERT_TRUE(scripts.ExecuteEvent(QStringLiteral("Kontakt"), QStringLiteral("OnNew")));
  EXPECT_EQ(output.trimmed(), QStringLiteral("neu"));
}

TEST_F(ScriptCopies, WithoutACopyTheEventIsNoSuccessAndTheLocalFileDoesNotRun) {
  writePackage(QStringLiteral("Kontakt"), QStringLiteral("[Kontakt_OnNew]\r\n0=begin|WriteLn('lokal');|end.\r\n"));
  EXPECT_FALSE(scripts.ExecuteEvent(QStringLiteral("Kontakt"), QStringLiteral("OnNew")));
  EXPECT_TRUE(output.isEmpty());
}

}  // namespace
}  // namespace velmora::scripting
