#include "contacts/processmenu/process_management.h"

#include "core/log/velmconsole.h"

namespace velmora::contacts {

void TvmProcessManagement::Process(const TProcessAction& Action) const {
  const Handler* handler = nullptr;
  switch (Action.ActionID) {
    case processaction::NewAppointment: handler = &OnNewAppointment; break;
    case processaction::NewRelation: handler = &OnNewRelation; break;
    case processaction::NewSales: handler = &OnNewSales; break;
    case processaction::NewCompliant: handler = &OnNewCompliant; break;
    case processaction::NewItem: handler = &OnNewItem; break;
    case processaction::CreditInfo: handler = &OnCreditInfo; break;
    case processaction::NotReached: handler = &OnNotReached; break;
    case processaction::SendMessage: handler = &OnSendMessage; break;
    case processaction::SendUserDefnMessage: handler = &OnSendUserDefnMessage; break;
    case processaction::EditForecasts: handler = &OnEditForecasts; break;
    default: return;
  }
  if (!*handler) return;
  try {
    (*handler)(Action);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvmProcessManagement.Process"));
  }
}

}  // namespace velmora::contacts
