#pragma once

#include "platform/db/value.h"

#include <QList>
#include <QString>

namespace velmora::contacts {

// Which rows of VELMDOCS a query reads: one builder per kind of row. The
// condition is fixed text of this class with "?" for every value, so no
// name or number a caller passes ever becomes SQL.
class DocumentFilter {
 public:
  // The global desktop layouts; one of them by name.
  static DocumentFilter globalLayouts();
  static DocumentFilter globalLayout(const QString& name);
  // One layout of a user, by name; the layouts a user may choose (the global
  // ones and the user's own).
  static DocumentFilter userLayout(int userId, const QString& name);
  static DocumentFilter choosableLayouts(int userId);
  // The folder tree of the template hierarchy.
  static DocumentFilter folderTree();
  // A file of an address-list window ("vmAdrList4_LAYOUT", "_FILTER", "_SUM").
  static DocumentFilter listWindowFile(int aktionId, const QString& descr);
  // The database copy of a script file; the name compared without regard to case.
  static DocumentFilter scriptCopy(const QString& name);
  // The selection state of a stored address list.
  static DocumentFilter selectionState(int aktionId);
  // The documents of a contact; one row by its key.
  static DocumentFilter documentsOf(int kontaktId);
  static DocumentFilter byDocId(int docId);

  const QString& condition() const { return condition_; }
  const QList<db::Value>& values() const { return values_; }

 private:
  DocumentFilter(const char* condition, QList<db::Value> values);

  QString condition_;
  QList<db::Value> values_;
};

}  // namespace velmora::contacts
