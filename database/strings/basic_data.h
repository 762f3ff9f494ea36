#pragma once

#include "database/strings/inf_common.h"
#include "database/strings/query_rows.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTreeWidget;

namespace velmora::db {
class Connection;
class Transaction;
}  // namespace velmora::db

// The small master-data objects that forms create to read one table into a
// list view, a menu or a lookup list. Each reads its rows into DirectQuery
// through a transaction of its own (read committed, auto-commit) on the
// session's connection, so its writes never wait for the session's
// transactions.
namespace velmora::database {

// The data of a filled list-view item: the row's values of LstDataField and
// LstDataField2 (0 when that column is not set).
struct TRefData {
  int Data1 = 0;
  int Data2 = 0;
};

class TBasicFunc : public QObject {
  Q_OBJECT

 public:
  explicit TBasicFunc(QObject* owner = nullptr);

  QueryRows* DirectQuery = nullptr;
  QTreeWidget* ListView = nullptr;
  QString LstImgField;   // integer column with the item's image index; empty: none
  QString LstDataField;  // integer columns kept in the item's TRefData; empty: none
  QString LstDataField2;

  // While DirectQuery is open: replaces the view's items by one per row
  // (caption, one sub-item per column of SubItemFields). An error stops the
  // walk and is logged as "tbasicdata.FillListView failed. error:" + message.
  void FillListView(const QString& CaptionField, const QStringList& SubItemFields);
  // One item per row: text := NameField, Id := IdField, Text := NameField.
  InfList GetList(const QString& NameField, const QString& IdField) const;
};

enum class TMenuTyp { meMenu, mePopup, meBoth };

class TBasicData : public TBasicFunc {
  Q_OBJECT

 public:
  // Subclasses load their rows (Refresh) at the end of their constructor.
  explicit TBasicData(db::Connection& connection, QObject* owner = nullptr);
  ~TBasicData() override;

  QueryRows& QueryDataSet() { return rows_; }
  db::Transaction& transaction() { return *transaction_; }

  QMenu* MenuItem = nullptr;
  QMenu* PopUpMenu = nullptr;
  TMenuTyp MenuType = TMenuTyp::meMenu;
  int OwnID = 0;
  std::function<void(QAction*)> OnMenuItemClick;

  virtual void Refresh() {}

  // While DirectQuery is open: clears the menu target(s) of MenuType and adds
  // per row an enabled item with caption := CaptionField and the property
  // "tag" := TagField. An error is logged as "tbasicdata.fillmenu failed.
  // error:" + message.
  void FillMenu(const QString& CaptionField, const QString& TagField);

 protected:
  // Reads the statement's rows into DirectQuery.
  void load(const QString& sql, std::initializer_list<std::pair<const char*, db::Value>> params = {});
  void execute(const QString& sql, std::initializer_list<std::pair<const char*, db::Value>> params);

 private:
  void fillTarget(QMenu* menu, const QString& captionField, const QString& tagField);

  std::unique_ptr<db::Transaction> transaction_;
  QueryRows rows_;
};

}  // namespace velmora::database

Q_DECLARE_METATYPE(velmora::database::TRefData)
