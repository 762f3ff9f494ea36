#include "platform/db/cursor.h"

#include "platform/db/database_error.h"
#include "platform/db/detail/statement_impl.h"

namespace velmora::db {

Cursor::Cursor(std::unique_ptr<detail::CursorImpl> impl) : d_(std::move(impl)) {}
Cursor::~Cursor() = default;
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;

bool Cursor::fetch() { return d_ && d_->fetch(); }
bool Cursor::isOpen() const { return d_ && d_->open(); }
void Cursor::close() {
  if (d_) d_->closeResource();
}

int Cursor::columnCount() const { return int(d_->statement().output.fields.size()); }
const ColumnInfo& Cursor::column(int index) const { return d_->statement().output.fields.at(std::size_t(index)).info; }
int Cursor::columnIndex(const QString& name) const { return d_->statement().outputIndex.find(name); }

Value Cursor::value(int index) const {
  const detail::StatementImpl& st = d_->statement();
  if (index < 0 || index >= int(st.output.fields.size()))
    throw DatabaseError(QStringLiteral("Die Abfrage hat keine Spalte Nummer %1.").arg(index));
  return detail::decodeField(st.output.fields[std::size_t(index)], d_->row(), st.blobContext());
}

QByteArray Cursor::cp1252Text(int index) const {
  const detail::StatementImpl& st = d_->statement();
  if (index < 0 || index >= int(st.output.fields.size()))
    throw DatabaseError(QStringLiteral("Die Abfrage hat keine Spalte Nummer %1.").arg(index));
  return detail::decodeFieldCp1252(st.output.fields[std::size_t(index)], d_->row(), st.blobContext());
}

Value Cursor::value(const QString& name) const {
  const int index = columnIndex(name);
  if (index < 0) throw DatabaseError(QStringLiteral("Die Abfrage hat keine Spalte \"%1\".").arg(name));
  return value(index);
}

bool Cursor::isNull(int index) const {
  const detail::StatementImpl& st = d_->statement();
  return detail::isNullField(st.output.fields.at(std::size_t(index)), d_->row());
}

}  // namespace velmora::db
