#pragma once

#include "contacts/docstore/document_store_module.h"
#include "contacts/searchdialog/frm_suchen.h"
#include "contacts/selection/find_datafield.h"
#include "contacts/selection/selection_module.h"
#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSet>

#include <memory>

namespace velmora::contacts::testing {

// A logged-in session over a fresh tenant with the selection services of
// the program (their files in the program's System folder), TDATA, and the
// search dialog over them. What the dialog asks of the main window is
// recorded.
class SearchDialogFixture : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    const QString system = velmora::testing::homeDir() + QStringLiteral("/System/");
    QDir().mkpath(system);
    for (const char* file : {"selection_model.xml", "selection_operators.xml", "xchange.zxml"}) {
      QFile::remove(system + QLatin1String(file));
      ASSERT_TRUE(QFile::copy(velmora::testing::sourceDir() + QStringLiteral("/runtime/System/") + QLatin1String(file),
                              system + QLatin1String(file)));
    }
    QFile::remove(system + QStringLiteral("xchange.tmp"));
    registerSelectionModule();
    // The stored lists keep their search state in the document store and
    // find the state file through the script manager's System folder.
    registerDocumentStore([] { return sessionDocumentStoreContext([](const QString& user) { return user; }); });
    core::registerServiceFactory(QStringLiteral("SCRIPTER"), [] { return std::make_unique<core::TvelmScripts>(); });
    DataModuleFixture::SetUp();
    data();
  }

  void TearDown() override {
    dialog_.reset();
    DataModuleFixture::TearDown();
    core::registerServiceFactory(QStringLiteral("SCRIPTER"), {});
    core::registerServiceFactory(QStringLiteral("DM"), {});
  }

  SearchDialogServices services() {
    SearchDialogServices s;
    s.loadStructure = [](QString* error) { return loadSelectionStructure(error); };
    s.locateAddress = [this](int id) {
      located << id;
      return data().GotoAdresse(id);
    };
    s.activateSearchResult = [this](const QStringList& sql) { searchResults << sql.join(u'\n'); };
    return s;
  }

  Tfrm_suchen& dialog() {
    if (!dialog_) {
      dialog_ = std::make_unique<Tfrm_suchen>(*session().IBOTransaction(), services());
      dialog_->show();
    }
    return *dialog_;
  }

  // Types into the quick fields and searches.
  void search(const QuickFieldTexts& texts) {
    dialog().setQuickFieldTexts(texts);
    dialog().DoSearch();
  }

  QSet<int> hits() {
    QSet<int> ids;
    dataset::Dataset& result = dialog().resultQuery();
    if (!result.Active()) return ids;
    for (result.First(); !result.Eof(); result.Next())
      ids << result.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();
    return ids;
  }

  int address(const QString& firma, const QString& firma2, const QString& ort) {
    const int id = newAddress(firma);
    execAsOtherUser(
        QStringLiteral("update ADRESSE set FIRMA2 = '%1', ORT = '%2' where ADRESS_ID = %3").arg(firma2, ort).arg(id));
    return id;
  }

  QList<int> located;
  QStringList searchResults;

 private:
  std::unique_ptr<Tfrm_suchen> dialog_;
};

}  // namespace velmora::contacts::testing
