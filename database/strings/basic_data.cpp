#include "database/strings/basic_data.h"

#include "core/log/velmconsole.h"
#include "database/strings/list_view_roles.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <exception>

namespace velmora::database {

namespace {

db::TransactionOptions ownTransaction() {
  db::TransactionOptions options;
  options.autoCommit = true;
  return options;
}

}  // namespace

TBasicFunc::TBasicFunc(QObject* owner) : QObject(owner) {}

void TBasicFunc::FillListView(const QString& CaptionField, const QStringList& SubItemFields) {
  if (!DirectQuery || !DirectQuery->isOpen() || !ListView) return;
  ListView->setUpdatesEnabled(false);
  ListView->clear();
  try {
    for (int row = 0; row < DirectQuery->rowCount(); ++row) {
      QStringList texts{DirectQuery->value(row, CaptionField).toString()};
      for (const QString& field : SubItemFields) texts << DirectQuery->value(row, field).toString();
      auto* item = new QTreeWidgetItem(ListView, texts);
      if (!LstImgField.isEmpty()) item->setData(0, ImageIndexRole, DirectQuery->value(row, LstImgField).toInt());
      if (!LstDataField.isEmpty()) {
        TRefData data;
        data.Data1 = DirectQuery->value(row, LstDataField).toInt();
        if (!LstDataField2.isEmpty()) data.Data2 = DirectQuery->value(row, LstDataField2).toInt();
        item->setData(0, RefDataRole, QVariant::fromValue(data));
      }
    }
  } catch (const std::exception& e) {
    core::ConsoleLog(QStringLiteral("tbasicdata.FillListView failed. error:") + QString::fromUtf8(e.what()), 1);
  }
  ListView->setUpdatesEnabled(true);
}

InfList TBasicFunc::GetList(const QString& NameField, const QString& IdField) const {
  InfList list;
  if (!DirectQuery) return list;
  for (int row = 0; row < DirectQuery->rowCount(); ++row) {
    InfCommon info;
    info.Id = DirectQuery->value(row, IdField).toInt();
    info.Text = DirectQuery->value(row, NameField).toString();
    list.push_back({info.Text, info});
  }
  return list;
}

TBasicData::TBasicData(db::Connection& connection, QObject* owner)
    : TBasicFunc(owner), transaction_(std::make_unique<db::Transaction>(connection, ownTransaction())) {
  DirectQuery = &rows_;
}

TBasicData::~TBasicData() = default;

void TBasicData::load(const QString& sql, std::initializer_list<std::pair<const char*, db::Value>> params) {
  rows_.close();
  db::Statement statement(*transaction_, sql);
  for (const auto& [name, value] : params) statement.setParam(QString::fromLatin1(name), value);
  rows_.load(statement);
}

void TBasicData::execute(const QString& sql, std::initializer_list<std::pair<const char*, db::Value>> params) {
  db::Statement statement(*transaction_, sql);
  for (const auto& [name, value] : params) statement.setParam(QString::fromLatin1(name), value);
  statement.execute();
}

void TBasicData::FillMenu(const QString& CaptionField, const QString& TagField) {
  if (!rows_.isOpen()) return;
  try {
    if (MenuType != TMenuTyp::mePopup) fillTarget(MenuItem, CaptionField, TagField);
    if (MenuType != TMenuTyp::meMenu) fillTarget(PopUpMenu, CaptionField, TagField);
  } catch (const std::exception& e) {
    core::ConsoleLog(QStringLiteral("tbasicdata.fillmenu failed. error:") + QString::fromUtf8(e.what()), 1);
  }
}

void TBasicData::fillTarget(QMenu* menu, const QString& captionField, const QString& tagField) {
  if (!menu) return;
  menu->clear();
  for (int row = 0; row < rows_.rowCount(); ++row) {
    QAction* action = menu->addAction(rows_.value(row, captionField).toString());
    action->setEnabled(true);
    action->setProperty("tag", rows_.value(row, tagField).toInt());
    connect(action, &QAction::triggered, this, [this, action] {
      if (OnMenuItemClick) OnMenuItemClick(action);
    });
  }
}

}  // namespace velmora::database
