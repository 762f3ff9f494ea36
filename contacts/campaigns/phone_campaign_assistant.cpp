#include "contacts/campaigns/phone_campaign_assistant.h"

#include "contacts/campaigns/qa_telefonaktion.h"
#include "contacts/selection/sql_manipulator.h"
#include "database/session/system_data.h"

#include <QApplication>

namespace velmora::contacts {

namespace {

// The list's saved selection through the running selection service "s4m"
// (it runs while a list window is shown); null without it or without a
// saved selection (an empty one would stand for every address of the
// tenant), and the assistant then works from the window's rows.
querybuilder::QueryBuilder* resetSelectionService() {
  SQLManipulator* manipulator = runningSQLManipulator();
  if (!manipulator || manipulator->SavedSelection().isEmpty()) return nullptr;
  manipulator->ResetToSaved();
  return &manipulator->builder();
}

}  // namespace

void RunPhoneCampaignAssistant(int AktionId, grid::MemTable& table, const std::function<void()>& beforeTableEmptied) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  CampaignSelection selection;
  selection.resetToSaved = resetSelectionService;
  selection.transaction = session ? session->IBOTransaction() : nullptr;
  Tqa_telefonaktion assistant(AktionId, table, std::move(selection), QApplication::activeWindow());
  assistant.setBeforeTableEmptied(beforeTableEmptied);
  if (session) assistant.setAfterCampaignMade([session] { session->RefreshStammdata(); });
  assistant.exec();
}

}  // namespace velmora::contacts
