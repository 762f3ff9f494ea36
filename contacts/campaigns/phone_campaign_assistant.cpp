#include "contacts/campaigns/phone_campaign_assistant.h"

#include "contacts/campaigns/qa_telefonaktion.h"
#include "database/session/system_data.h"

#include <QApplication>

namespace velmora::contacts {

void RunPhoneCampaignAssistant(int AktionId, grid::MemTable& table) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  CampaignSelection selection;
  selection.transaction = session ? session->IBOTransaction() : nullptr;
  Tqa_telefonaktion assistant(AktionId, table, std::move(selection), QApplication::activeWindow());
  if (session) assistant.setAfterCampaignMade([session] { session->RefreshStammdata(); });
  assistant.exec();
}

}  // namespace velmora::contacts
