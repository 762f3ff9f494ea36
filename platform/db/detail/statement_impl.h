#pragma once

#include "platform/db/detail/message.h"
#include "platform/db/detail/named_params.h"
#include "platform/db/detail/transaction_impl.h"
#include "platform/db/statement.h"

#include <QHash>

namespace velmora::db::detail {

class CursorImpl;

// Case-insensitive lookup of result columns: alias first, then name.
class ColumnIndex {
 public:
  void build(const std::vector<Field>& fields);
  int find(const QString& name) const { return byName_.value(name.toUpper(), -1); }

 private:
  QHash<QString, int> byName_;
};

class StatementImpl : public Resource {
 public:
  StatementImpl(TransactionImpl& transaction, const QString& sql);
  ~StatementImpl() override;

  // Raises unless the statement, its transaction and connection are usable.
  void checkUsable() const;
  // Fills the input message for execution in `tra` (writing BLOB parameters).
  void bindInput(Firebird::ITransaction* tra);

  std::int64_t execute();
  std::unique_ptr<CursorImpl> openCursor();

  void closeResource() noexcept override;
  void transactionDestroyed(TransactionImpl* t) noexcept override;

  BlobContext blobContext() const;

  // Preparation::KeptWithConnection: takes a kept statement with this text
  // off the transaction's connection (null when there is none), and gives a
  // statement back to its connection to keep (or frees it when it is closed,
  // its connection is not usable here or one with its text is kept already).
  static std::unique_ptr<StatementImpl> takeKept(TransactionImpl& transaction, const QString& sql);
  static void keepOrFree(std::unique_ptr<StatementImpl> statement) noexcept;

  bool keepWithConnection = false;

  TransactionImpl* transaction = nullptr;
  QString sql;
  TranslatedSql translated;
  QHash<QString, std::vector<int>> positionsByName;
  QStringList names;
  StatementHandle handle;
  unsigned type = 0;

  MessageLayout declaredInput;
  std::vector<Value> params;
  std::vector<SlotType> inputSlots;
  MessageLayout input;
  std::vector<unsigned char> inputBuffer;

  MessageLayout output;
  ColumnIndex outputIndex;
  std::vector<unsigned char> outputBuffer;
  bool outputValid = false;

  CursorImpl* cursor = nullptr;
};

class CursorImpl : public Resource {
 public:
  CursorImpl(StatementImpl& statement, ResultSetHandle resultSet);
  ~CursorImpl() override;

  bool fetch();
  bool open() const { return bool(resultSet_); }
  const StatementImpl& statement() const;
  const unsigned char* row() const;  // raises unless on a row

  void closeResource() noexcept override;
  void transactionEnded(TransactionImpl* t) noexcept override;
  void statementDestroyed() noexcept;

 private:
  StatementImpl* statement_ = nullptr;
  TransactionImpl* transaction_ = nullptr;
  ResultSetHandle resultSet_;
  bool onRow_ = false;
};

}  // namespace velmora::db::detail
