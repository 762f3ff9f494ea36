// The branding library as other programs see it: loaded with dlopen, its one
// export bound by name, and nothing else visible.
#include "satellites/testing/exported_functions.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdint>
#include <cstring>

#include <dlfcn.h>

namespace velmora {
namespace {

using VMGetStr = const char* (*)(std::uint32_t);

class BrandingLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    handle_ = dlopen(KVRVMCUSTOM_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    getStr_ = reinterpret_cast<VMGetStr>(dlsym(handle_, "vMGetStr"));
    ASSERT_NE(getStr_, nullptr) << dlerror();
  }
  static void TearDownTestSuite() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
  }
  static std::string text(std::uint32_t kind) {
    const char* s = getStr_(kind);
    EXPECT_NE(s, nullptr) << "kind " << kind;
    return s ? std::string(s) : std::string();
  }

  static inline void* handle_ = nullptr;
  static inline VMGetStr getStr_ = nullptr;
};

TEST_F(BrandingLibrary, KindsWithoutATextGiveTheEmptyStringNeverNull) {
  for (std::uint32_t kind : {0u, 6u, 18u, 23u, 26u, 1000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    EXPECT_EQ(text(kind), "") << "kind " << kind;
  }
}

TEST_F(BrandingLibrary, EveryBrandKindHasItsText) {
  for (std::uint32_t kind : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 24u, 25u}) {
    EXPECT_FALSE(text(kind).empty()) << "kind " << kind;
  }
  EXPECT_EQ(text(1), "merlin");
  EXPECT_EQ(text(5), text(7)) << "product name in file names and in texts";
}

TEST_F(BrandingLibrary, AddressesAndHotlineKeepTheirForm) {
  for (std::uint32_t kind = 9; kind <= 16; ++kind) {
    EXPECT_EQ(text(kind).find("://"), std::string::npos) << "kind " << kind << " is stored without a scheme";
  }
  EXPECT_EQ(text(17).rfind("https://", 0), 0u) << "the forum address is a full address";
  const std::string hotline = text(24);
  ASSERT_FALSE(hotline.empty());
  EXPECT_EQ(hotline.back(), ' ') << "the hotline number ends with a blank";
}

TEST_F(BrandingLibrary, PointerStaysTheSameBetweenCalls) {
  // The texts live in the library's constant data: callers may keep the pointer.
  EXPECT_EQ(getStr_(5), getStr_(5));
}

TEST(BrandingLibraryExports, OnlyVMGetStrIsExported) {
  EXPECT_EQ(satellites::testing::exportedFunctions(QString::fromLocal8Bit(KVRVMCUSTOM_FILE)),
            QStringList{QStringLiteral("vMGetStr")});
}

}  // namespace
}  // namespace velmora
