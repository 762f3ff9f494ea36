#pragma once

// How an address list is opened in the list window.
namespace velmora::contacts {

struct TvmAdressListOption4 {
  // Also load the data fields that belong to no group (fields and columns).
  bool LoadMerkmale = false;
  // The controller creates and releases the window itself.
  bool UseInternalDialog = true;
  // Fit the column widths after loading.
  bool BestFit = true;
};

}  // namespace velmora::contacts
