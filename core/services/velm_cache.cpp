#include "core/services/velm_cache.h"

#include <utility>

namespace velmora::core {

namespace {
MailMergeCacheMaker& cacheMaker() {
  static MailMergeCacheMaker maker;
  return maker;
}
}  // namespace

TvelmCache::TvelmCache() {
  if (const MailMergeCacheMaker& maker = cacheMaker()) cache_ = maker();
}

TvelmCache::~TvelmCache() = default;

void setMailMergeCacheMaker(MailMergeCacheMaker maker) { cacheMaker() = std::move(maker); }

}  // namespace velmora::core
