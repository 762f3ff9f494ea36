#pragma once

// What the program shows where the branding leaves a text open: the product
// and maker names and the built-in web addresses of this brand.
namespace velmora::core::brand {

// Branding text numbers.
inline constexpr int kLongTitle = 2;
inline constexpr int kHelpFile = 4;
inline constexpr int kFileProductName = 5;
inline constexpr int kProductName = 7;
inline constexpr int kMakerName = 8;
inline constexpr int kDownloadPage = 9;
inline constexpr int kSupportPage = 10;
inline constexpr int kProductPage = 13;
inline constexpr int kMakerHome = 14;

inline constexpr char kDefaultLongTitle[] = "Velmora CRM";
inline constexpr char kDefaultHelpFile[] = "Velmora.CHM";
inline constexpr char kDefaultProductName[] = "velmora";
inline constexpr char kDefaultMakerName[] = "Korrand";
inline constexpr char kDefaultDownloadPage[] = "www.korrand.de/download";
inline constexpr char kDefaultSupportPage[] = "support.velmora.de";
inline constexpr char kDefaultProductPage[] = "www.korrand.de/velmora";
inline constexpr char kDefaultMakerHome[] = "www.korrand.de";

}  // namespace velmora::core::brand
