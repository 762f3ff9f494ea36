#pragma once

#include "contacts/addresslists/adress_liste.h"
#include "contacts/addresslists/search_record.h"
#include "contacts/addresslists/selection_state.h"
#include "contacts/docstore/document_store_module.h"
#include "core/services/velm_services.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/storedproc/stored_procedures.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/test_environment.h"

#include <QFile>

#include <memory>

namespace velmora::contacts::testing {

// A logged-in session with the central data module and the document store
// as the program registers it, and helpers for the lists' rows, their state
// documents and the state file xchange.tmp.
class AddressLists : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    registerDocumentStore([this] {
      DocumentStoreContext context;
      context.transaction = [this] { return session().IBOTransaction(); };
      context.procedures = [this] { return procedures.get(); };
      context.wordDocFolder = [] { return velmora::testing::tempDir() + QStringLiteral("/"); };
      context.deleteOrphanCopies = [] { return false; };
      return context;
    });
    DataModuleFixture::SetUp();
    procedures = std::make_unique<database::Tdb_STOREDPROC>(*session().IBOTransaction());
    data();
    QFile::remove(stateFile());
  }

  void TearDown() override {
    QFile::remove(stateFile());
    procedures.reset();
    DataModuleFixture::TearDown();
    core::registerServiceFactory(QStringLiteral("DM"), {});
  }

  static QString stateFile() { return detail::selectionStateFile(); }
  static void writeState(const QByteArray& bytes) {
    QFile file(stateFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // The state file's bytes; "<none>" when there is no file.
  static QByteArray readState() {
    QFile file(stateFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
  }

  // The contents of the list's state documents, in key order.
  QStringList stateDocuments(int aktionId) const {
    return rowsOf(QStringLiteral("select CONTENT from VELMDOCS where ID2 = -7 and ID3 = -7 and DESCR = 's4::%1' "
                                 "order by DOCID")
                      .arg(aktionId));
  }

  static TAktionInfo listInfo(const QString& name,
                              const QString& where = QStringLiteral("WHERE ADRESSE.PLZ LIKE '5%'")) {
    TAktionInfo info;
    info.AKTION_NAME = name;
    info.SelectText = QStringLiteral("SELECT ADRESSE.ADRESS_ID, ADRESSE.FIRMA FROM ADRESSE");
    info.WhereText = where;
    info.OrderText = QStringLiteral("ORDER BY ADRESSE.FIRMA");
    info.SQL = QStringList{info.SelectText, info.WhereText, info.OrderText};
    info.CNTSQL = QStringList{QStringLiteral("SELECT COUNT(ADRESSE.ADRESS_ID) AS ACNT FROM ADRESSE"), info.WhereText};
    return info;
  }

  // A list stored through CreateAdressList with the state file holding `state`.
  int createList(const QString& name, const QByteArray& state = "state") {
    writeState(state);
    TAktionInfo info = listInfo(name);
    const int id = lists.CreateAdressList(info);
    EXPECT_GT(id, 0) << name.toStdString();
    return id;
  }

  // A row written by another user: name, AKLIST, count query and a search
  // record of `recordBytes` bytes of 'x'.
  int insertListAsOtherUser(const QString& name, int aklist, const QString& countSql,
                            int recordBytes = kSearchRecordSize) const {
    execAsOtherUser(
        QStringLiteral("insert into AKTION (AKTION_NAME, AKLIST, CNTSQL, FIELDVALS, \"SQL\") values "
                       "('%1', %2, '%3', cast(lpad('', %4, 'x') as blob sub_type 0), 'SELECT * FROM ADRESSE')")
            .arg(name, QString::number(aklist), QString(countSql).replace(u'\'', QStringLiteral("''")),
                 QString::number(recordBytes)));
    return intOf(QStringLiteral("select max(AKTION_ID) from AKTION"));
  }

  std::unique_ptr<database::Tdb_STOREDPROC> procedures;
  TAdressliste lists;
};

}  // namespace velmora::contacts::testing
