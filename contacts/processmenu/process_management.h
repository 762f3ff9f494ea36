#pragma once

#include "contacts/processmenu/process_action.h"

#include <functional>

namespace velmora::contacts {

// Dispatches a chosen follow-up action, after its contact was saved, to the
// handler of its id. "Erledigt" and unknown ids call nothing; a handler not
// set is skipped.
class TvmProcessManagement {
 public:
  using Handler = std::function<void(const TProcessAction&)>;

  Handler OnNewAppointment;       // 1
  Handler OnNewRelation;          // 2
  Handler OnNewSales;             // 3
  Handler OnNewCompliant;         // 4
  Handler OnNewItem;              // 6
  Handler OnCreditInfo;           // 7
  Handler OnNotReached;           // 8
  Handler OnSendMessage;          // 9
  Handler OnSendUserDefnMessage;  // 10
  Handler OnEditForecasts;        // 11

  // Errors of a handler are logged ("TvmProcessManagement.Process").
  void Process(const TProcessAction& Action) const;
};

}  // namespace velmora::contacts
