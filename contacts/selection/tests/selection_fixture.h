#pragma once

#include "contacts/selection/selection_context.h"
#include "database/strings/testing/session_tenant.h"

#include <QString>
#include <QStringList>

// A test tenant with its connection and a System folder of the test's own
// holding copies of the shipped model files and "xchange.zxml", with the
// selection context over both.
namespace velmora::contacts::testing {

class SelectionFixture {
 public:
  explicit SelectionFixture(const QString& name);

  // Adds a data field definition (EIGENSCHAFT) and, for each value, a value
  // of it for the address (VADREIG).
  void addDataField(int id, const QString& name, int eart, const QString& group = QString());
  void addDataFieldValue(int id, int addressId, const QString& value);
  void addAddress(int id, const QString& firma, const QString& plz, const QString& ort);

  // The first column of every row of the statement, as text.
  QStringList column(const QString& sql);

  database::testing::SessionTenant session;
  QString systemFolder;  // with a trailing "/"
  SelectionContext context;

 private:
  int nextValueId_ = 1;
};

}  // namespace velmora::contacts::testing
