#include "contacts/processmenu/process_management.h"

#include "core/log/velmconsole.h"

namespace velmora::contacts {

const TvmProcessManagement::Handler* TvmProcessManagement::handlerOf(int actionId) const {
  switch (actionId) {
    case processaction::NewAppointment: return &OnNewAppointment;
    case processaction::NewRelation: return &OnNewRelation;
    case processaction::NewSales: return &OnNewSales;
    case processaction::NewCompliant: return &OnNewCompliant;
    case processaction::NewItem: return &OnNewItem;
    case processaction::CreditInfo: return &OnCreditInfo;
    case processaction::NotReached: return &OnNotReached;
    case processaction::SendMessage: return &OnSendMessage;
    case processaction::SendUserDefnMessage: return &OnSendUserDefnMessage;
    case processaction::EditForecasts: return &OnEditForecasts;
    default: return nullptr;
  }
}

bool TvmProcessManagement::handles(int actionId) const {
  if (actionId == processaction::Done || actionId == processaction::NotReached) return true;
  const Handler* handler = handlerOf(actionId);
  return handler && *handler;
}

void TvmProcessManagement::Process(const TProcessAction& Action) const {
  const Handler* handler = handlerOf(Action.ActionID);
  if (!handler || !*handler) return;
  try {
    (*handler)(Action);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvmProcessManagement.Process"));
  }
}

}  // namespace velmora::contacts
