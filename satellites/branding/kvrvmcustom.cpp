#include "satellites/branding/kvrvmcustom.h"

#include <array>

namespace {

// The brand of this installation, by kind. Web addresses 9 to 16 are stored
// without a scheme; 17 is a full address. The hotline keeps its trailing
// blank, because the texts that show it put the next word right after it.
// Bytes are cp1252 ("\xFC" is u-umlaut).
constexpr std::array<const char*, 26> kBrandTexts = {
    "",                                                // 0
    "merlin",                                          // 1 assistant character
    "Velmora CRM - Kundenpflege f\xFCr den Vertrieb",  // 2 long product title
    "schnellstart.html",                               // 3 quick-start page
    "Velmora.chm",                                     // 4 help file
    "Velmora",                                         // 5 product name (file and folder names)
    "",                                                // 6
    "Velmora",                                         // 7 product name (texts)
    "Korrand",                                         // 8 maker
    "www.velmora.de",                                  // 9 product home page
    "support.velmora.de",                              // 10 support site
    "www.velmora.de/videos",                           // 11 help videos
    "www.velmora.de/hilfe/tapi",                       // 12 telephony help
    "www.korrand.de/velmora",                          // 13 product page on the maker's site
    "www.korrand.de",                                  // 14 maker's home page
    "www.korrand.de/service",                          // 15 maker's service page
    "shop.korrand.de",                                 // 16 online shop
    "https://forum.velmora.de",                        // 17 support forum
    "",
    "",
    "",
    "",
    "",
    "",                  // 18-23
    "+49 30 555 0190 ",  // 24 support hotline
    "start.html",        // 25 main start page
};

}  // namespace

extern "C" VELMORA_EXPORT const char* vMGetStr(std::uint32_t kind) noexcept {
  if (kind >= kBrandTexts.size()) return "";
  return kBrandTexts[kind];
}
