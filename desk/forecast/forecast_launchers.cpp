#include "desk/forecast/forecast_launchers.h"

#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/forecast/forecast_addon.h"
#include "platform/dataset/dataset.h"

namespace velmora::desk {

namespace {

ForecastRequest requestFor(ForecastMode mode) {
  ForecastRequest request;
  request.mode = mode;
  if (database::TSYSTEMDATA* session = database::SYSTEMDATA())
    request.databasePath = session->IBODatabase.params().database;
  if (database::TDATA* data = database::DATA(); data && mode == ForecastMode::List) {
    request.addressId = data->CurrentAdressId();
    const dataset::Dataset* adresse = data->ADRESSE;
    if (adresse && adresse->Active() && !adresse->IsEmpty())
      request.addressName = adresse->fieldByName(QStringLiteral("InfoAdrBezeichnung")).asString();
  }
  return request;
}

}  // namespace

void ShowForecastList() { StartForecastCall(requestFor(ForecastMode::List)); }
void ShowForecastPipeline() { StartForecastCall(requestFor(ForecastMode::Pipeline)); }
void ShowForecastOpenOffers() { StartForecastCall(requestFor(ForecastMode::OpenOffers)); }
void ShowForecastClosedSales() { StartForecastCall(requestFor(ForecastMode::ClosedSales)); }

}  // namespace velmora::desk
