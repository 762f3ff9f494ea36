#pragma once

#include <QString>

// The two web links of the main window: the product page (branding text 13)
// and the maker's home page (branding text 14), built once at the first use.
namespace velmora::core {

struct TBrandLinks {
  QString LinkProductPage;
  QString LinkMakerHome;
};

TBrandLinks BuildBrandLinks();
const TBrandLinks& BrandLinks();

}  // namespace velmora::core
