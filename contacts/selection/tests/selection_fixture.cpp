/*
 * Gives a test its own tenant session and System folder and fills the tables behind the selection
 * with rows. The two functions of the context hand out this session and folder, so services built
 * from it work on the test's data and not on the program's session. The add methods and column
 * share session.transaction, so a query sees the rows inserted before it without a commit.
 */
#include "selection_fixture.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "testsupport/test_environment.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace velmora::contacts::testing {

namespace {

QString freshSystemFolder(const QString& name) {
  // Keeps folders of one process apart when tests use the same name: "views" gives "views1/", then
  // "views2/".
  static int counter = 0;
  const QString folder = QDir(velmora::testing::tempDir()).filePath(name + QString::number(++counter) + u'/');
  QDir().mkpath(folder);
  const QString shipped = velmora::testing::sourceDir() + QStringLiteral("/runtime/System/");
  for (const char* file : {"selection_model.xml", "selection_operators.xml", "xchange.zxml"}) {
    // QFile::copy does not overwrite, so a file left in the folder stops the setup just as a
    // missing source does. No "xchange.tmp" is copied: a test starts without a saved selection.
    if (!QFile::copy(shipped + QLatin1String(file), folder + QLatin1String(file)))
      throw std::runtime_error(std::string("cannot copy ") + file);
  }
  return folder;
}

}  // namespace

SelectionFixture::SelectionFixture(const QString& name) : session(name), systemFolder(freshSystemFolder(name)) {
  // Both lambdas hold this, so the fixture must stay where it is and outlive the services that got
  // its context.
  context.connection = [this] { return &session.connection; };
  context.systemFolder = [this] { return systemFolder; };
}

void SelectionFixture::addDataField(int id, const QString& name, int eart, const QString& group) {
  db::Statement insert(*session.transaction,
                       QStringLiteral("insert into EIGENSCHAFT (EIGENSCHAFT_ID, EIGENSCHAFT_NAME, EART, GRUPPE) "
                                      "values (:ID, :NAME, :EART, :GRUPPE)"));
  insert.setParam(QStringLiteral("ID"), id);
  insert.setParam(QStringLiteral("NAME"), name);
  insert.setParam(QStringLiteral("EART"), eart);
  // An empty group is passed as a default-constructed value and not as an empty text.
  insert.setParam(QStringLiteral("GRUPPE"), group.isEmpty() ? db::Value() : db::Value(group));
  insert.execute();
}

void SelectionFixture::addDataFieldValue(int id, int addressId, const QString& value) {
  db::Statement insert(*session.transaction,
                       QStringLiteral("insert into VADREIG (VERBINDUNG_ID, ADRESS_ID, EIGENSCHAFT_ID, WERT) "
                                      "values (:VID, :AID, :ID, :WERT)"));
  insert.setParam(QStringLiteral("VID"), nextValueId_++);
  // The counter gives each value row its own VERBINDUNG_ID, so an address can have several values.
  insert.setParam(QStringLiteral("AID"), addressId);
  insert.setParam(QStringLiteral("ID"), id);
  insert.setParam(QStringLiteral("WERT"), value);
  insert.execute();
}

void SelectionFixture::addAddress(int id, const QString& firma, const QString& plz, const QString& ort) {
  db::Statement insert(*session.transaction, QStringLiteral("insert into ADRESSE (ADRESS_ID, FIRMA, PLZ, ORT, TYP) "
                                                            "values (:ID, :FIRMA, :PLZ, :ORT, 0)"));
  insert.setParam(QStringLiteral("ID"), id);
  insert.setParam(QStringLiteral("FIRMA"), firma);
  insert.setParam(QStringLiteral("PLZ"), plz);
  insert.setParam(QStringLiteral("ORT"), ort);
  insert.execute();
}

// Returns the first column only, as text and in the order the database delivers: address 1 comes
// back as "1".
QStringList SelectionFixture::column(const QString& sql) {
  db::Statement query(*session.transaction, sql);
  db::Cursor cursor = query.openCursor();
  QStringList values;
  while (cursor.fetch()) values.append(cursor.value(0).toString());
  return values;
}

}  // namespace velmora::contacts::testing
