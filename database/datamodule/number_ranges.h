#pragma once

namespace velmora::db {
class Transaction;
}

// The starts of the automatic customer and order numbers, kept in the
// Strings rows of object 40: id 0 "AUTOMATIC_CUSTOMER_NO", id 1
// "AUTOMATIC_ORDER_NO", the start in STR2. -1 means numbering is off.
namespace velmora::database {

struct NumberRangeStarts {
  double customerNo = -1;
  double orderNo = -1;
};

// A missing row or another STR1 gives -1; a STR2 that is no number gives -1
// and the configuration warning of that range. Database errors propagate.
NumberRangeStarts loadNumberRanges(db::Transaction& transaction);

}  // namespace velmora::database
