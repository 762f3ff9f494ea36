#pragma once

// The four launchers of the sales-planning add-on, without arguments: the
// request is read from the current address and the main connection; a
// request while a call runs is dropped.
namespace velmora::desk {

void ShowForecastList();
void ShowForecastPipeline();
void ShowForecastOpenOffers();
void ShowForecastClosedSales();

}  // namespace velmora::desk
