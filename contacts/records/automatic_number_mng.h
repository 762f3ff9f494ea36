#pragma once

#include <functional>

class QWidget;

namespace velmora::db {
class Transaction;
}
namespace velmora::database {
class TDATA;
}

namespace velmora::contacts {

// The record the number-range dialog edits.
struct TAutomaticNumbers {
  bool usecustomerno = false;
  double customerno = 0;
  bool useoderno = false;
  double orderno = 0;
};

// The automatic customer and order numbers: two Strings rows of object 40
// ("AUTOMATIC_CUSTOMER_NO" id 0, "AUTOMATIC_ORDER_NO" id 1) holding the
// offsets as numbers written in the C locale. -1 means the range is off.
class TAutomaticNumberMng {
 public:
  // `transaction` gives the session's work transaction; `data` the central
  // data module, which numbers new addresses and orders (may give null).
  TAutomaticNumberMng(std::function<db::Transaction*()> transaction, std::function<database::TDATA*()> data);

  double GetCustomerNo() const;
  double GetOrderNo() const;
  // Puts both offsets into the central data module.
  void LoadNumbers() const;
  // Replaces both rows in one transaction (a range switched off loses its
  // row), then LoadNumbers. Errors are logged and leave the rows as they were.
  bool SaveNumbers(const TAutomaticNumbers& Numbers) const;
  // The record the dialog starts from.
  TAutomaticNumbers current() const;
  // Shows the number-range dialog of the library vmBusExt on the current
  // ranges, owned by `owner`, and stores them when the user saved; true then
  // and when the ranges were stored.
  bool OpenConfig(QWidget* owner) const;

 private:
  std::function<db::Transaction*()> transaction_;
  std::function<database::TDATA*()> data_;
};

}  // namespace velmora::contacts
