#include "core/branding/brand_links.h"

#include "core/branding/brand_defaults.h"
#include "core/branding/brand_string.h"

namespace velmora::core {

TBrandLinks BuildBrandLinks() {
  TBrandLinks links;
  links.LinkProductPage = GetBrandString(brand::kProductPage, QString::fromUtf8(brand::kDefaultProductPage));
  links.LinkMakerHome = GetBrandString(brand::kMakerHome, QString::fromUtf8(brand::kDefaultMakerHome));
  return links;
}

const TBrandLinks& BrandLinks() {
  static const TBrandLinks links = BuildBrandLinks();
  return links;
}

}  // namespace velmora::core
