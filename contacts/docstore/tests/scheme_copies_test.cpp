// The template folder tree kept in the document store through the desk's
// folder-tree service: saved twice it is one document, loaded it fills a
// tree without empty nodes, and without a stored scheme a tree stays as it
// was.

#include "contacts/docstore/scheme_copies.h"

#include "contacts/docstore/velm_document.h"
#include "database/storedproc/stored_procedures.h"
#include "database/tenantcreate/tests/tenant_fixture.h"
#include "desk/hierarchy/hry_scheme.h"
#include "desk/hierarchy/scheme_document_store.h"
#include "desk/hierarchy/tree_text.h"
#include "platform/db/transaction.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

namespace velmora::contacts {
namespace {

class SchemeCopies : public database::TenantTest {
 protected:
  void SetUp() override {
    TenantTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    module = std::make_unique<database::Tdb_STOREDPROC>(*work);
    DocumentStoreContext context;
    context.transaction = [this] { return work.get(); };
    context.procedures = [this] { return module.get(); };
    store = std::make_unique<TvelmDocument>(context);
    store->Start();
    desk::setSchemeDocumentStore({[this](const QString& file) { return fetchSchemeCopy(*store, file); },
                                  [this](const QString& file) { return storeSchemeCopy(*store, file); }});
  }
  void TearDown() override {
    desk::setSchemeDocumentStore({});
    TenantTest::TearDown();
  }

  // The scheme documents as "count|descriptions".
  QString schemeRows() const {
    return tenant
        .scalar(QStringLiteral("select count(*) || '|' || coalesce(list(DESCR), '') from VELMDOCS "
                               "where ID2 = -3 and ID3 = -3"))
        .toString();
  }

  QTemporaryDir folder{velmora::testing::tempDir() + QStringLiteral("/scheme-XXXXXX")};
  std::unique_ptr<database::Tdb_STOREDPROC> module;
  std::unique_ptr<TvelmDocument> store;
  desk::THryScheme scheme{{{}, [this] {
                             QString files = folder.path();
                             files += QLatin1Char('/');
                             return files;
                           }}};
};

TEST_F(SchemeCopies, SavingTwiceKeepsOneSchemeThatLoadsIntoAnotherTree) {
  QTreeWidget tree;
  desk::fillTree(tree, QStringLiteral("Vertrieb\n\tAngebote\n"));
  scheme.SaveTreeView(&tree);
  desk::fillTree(tree, QStringLiteral("Vertrieb\n\tAngebote\n\tRechnungen\nService\n"));
  scheme.SaveTreeView(&tree);
  EXPECT_EQ(schemeRows(), QStringLiteral("1|SystemTV"));
  EXPECT_TRUE(QFile::exists(scheme.workingFile()));

  QTreeWidget loaded;
  scheme.LoadTreeView(&loaded);
  EXPECT_EQ(desk::treeText(loaded), desk::treeText(tree));
}

TEST_F(SchemeCopies, AStoredSchemeWithBlankLinesLoadsWithoutEmptyNodes) {
  const QString file = folder.filePath(QStringLiteral("fremd.mnu"));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("Vertrieb\r\n\r\n\tAngebote\r\n\t\r\nService\r\n\r\n");
  out.close();
  ASSERT_TRUE(storeSchemeCopy(*store, file));

  QTreeWidget loaded;
  scheme.LoadTreeView(&loaded);
  EXPECT_EQ(desk::treeText(loaded), QStringLiteral("Vertrieb\r\n\tAngebote\r\nService\r\n"));
}

TEST_F(SchemeCopies, WithoutAStoredSchemeATreeStaysAsItWas) {
  QTreeWidget tree;
  desk::fillTree(tree, QStringLiteral("Eigener Ordner\n"));
  scheme.LoadTreeView(&tree);
  EXPECT_EQ(desk::treeText(tree), QStringLiteral("Eigener Ordner\r\n"));
  scheme.LoadTreeView(nullptr);
  scheme.StoreScheme();  // no working file yet
  EXPECT_EQ(schemeRows(), QStringLiteral("0|"));
}

}  // namespace
}  // namespace velmora::contacts
