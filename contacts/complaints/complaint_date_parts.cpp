#include "contacts/complaints/complaint_date_parts.h"

namespace velmora::contacts {

ComplaintDateParts complaintDateParts(const QDate& date) {
  if (!date.isValid()) return {};
  // The week keeps its ISO number even where its ISO year differs from the
  // calendar year (1 January 2021 is in week 53, 31 December 2024 in week 1):
  // the year stays the one of the date, as every other count groups by it.
  return {date.year(), date.month(), date.weekNumber()};
}

}  // namespace velmora::contacts
