#include "contacts/records/automatic_number_mng.h"

#include "core/branding/system_types.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/datamodule/number_ranges.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "satellites/vmBusiness4/vmbusext.h"

#include <stdexcept>
#include <utility>

namespace velmora::contacts {

namespace {

// Offsets are whole numbers in practice; 17 significant digits keep any
// double exactly, and QString::number never uses the user's locale.
QString numberText(double value) { return QString::number(value, 'g', 17); }

}  // namespace

TAutomaticNumberMng::TAutomaticNumberMng(std::function<db::Transaction*()> transaction,
                                         std::function<database::TDATA*()> data)
    : transaction_(std::move(transaction)), data_(std::move(data)) {}

double TAutomaticNumberMng::GetCustomerNo() const {
  try {
    db::Transaction* work = transaction_();
    return work ? database::loadNumberRanges(*work).customerNo : -1;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TAutomaticNumberMng.GetCustomerNo"));
    return -1;
  }
}

double TAutomaticNumberMng::GetOrderNo() const {
  try {
    db::Transaction* work = transaction_();
    return work ? database::loadNumberRanges(*work).orderNo : -1;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TAutomaticNumberMng.GetOrderNo"));
    return -1;
  }
}

TAutomaticNumbers TAutomaticNumberMng::current() const {
  TAutomaticNumbers numbers;
  const double customer = GetCustomerNo();
  const double order = GetOrderNo();
  numbers.usecustomerno = customer != -1;
  numbers.customerno = numbers.usecustomerno ? customer : 0;
  numbers.useoderno = order != -1;
  numbers.orderno = numbers.useoderno ? order : 0;
  return numbers;
}

bool TAutomaticNumberMng::OpenConfig(QWidget* owner) const {
  const TAutomaticNumbers shown = current();
  // The library edits the record shared with it by layout.
  core::TAutomaticNumbers numbers{shown.usecustomerno, shown.useoderno, shown.customerno, shown.orderno};
  if (!ShowBusinessExtraDlg(owner, &numbers)) return false;
  return SaveNumbers({numbers.usecustomerno, numbers.customerno, numbers.useoderno, numbers.orderno});
}

void TAutomaticNumberMng::LoadNumbers() const {
  database::TDATA* data = data_ ? data_() : nullptr;
  if (!data) return;
  database::NumberRangeStarts starts;
  starts.customerNo = GetCustomerNo();
  starts.orderNo = GetOrderNo();
  data->setNumberRanges(starts);
}

bool TAutomaticNumberMng::SaveNumbers(const TAutomaticNumbers& Numbers) const {
  try {
    db::Transaction* work = transaction_();
    if (!work) throw std::runtime_error("no open tenant");
    // Both rows change together or not at all.
    db::UnitOfWork unit(*work);
    db::Statement remove(*work, QStringLiteral("delete from STRINGS where OBJECT = 40 and ID in (0, 1)"));
    remove.execute();
    db::Statement insert(*work,
                         QStringLiteral("insert into STRINGS (OBJECT, ID, STR1, STR2) values (40, :ID, :STR1, :STR2)"));
    const auto put = [&insert](int id, const char* tag, double value) {
      insert.setParam(QStringLiteral("ID"), id);
      insert.setParam(QStringLiteral("STR1"), QString::fromLatin1(tag));
      insert.setParam(QStringLiteral("STR2"), numberText(value));
      insert.execute();
    };
    if (Numbers.usecustomerno) put(0, "AUTOMATIC_CUSTOMER_NO", Numbers.customerno);
    if (Numbers.useoderno) put(1, "AUTOMATIC_ORDER_NO", Numbers.orderno);
    unit.commit();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TAutomaticNumberMng.SaveNumbers"));
    return false;
  }
  LoadNumbers();
  return true;
}

}  // namespace velmora::contacts
