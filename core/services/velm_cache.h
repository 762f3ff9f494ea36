#pragma once

#include "core/servicebase/std_sys_service.h"

#include <QObject>

#include <functional>
#include <memory>

namespace velmora::core {

// The service "ECACHE": holds the mail-merge file cache for the whole run.
// Always enabled; its start and stop do nothing.
class TvelmCache : public StdSysService {
 public:
  // Creates the cache through the maker the mail merge registers; without
  // one (the mail merge is not part of the program) Cache is null.
  TvelmCache();
  ~TvelmCache() override;

  QObject* Cache() const { return cache_.get(); }

  bool GetIsEnabled() const override { return true; }
  void Start() override {}
  void Stop() override {}

 private:
  std::unique_ptr<QObject> cache_;
};

// How the mail merge makes its file cache; an empty function: no cache.
using MailMergeCacheMaker = std::function<std::unique_ptr<QObject>()>;
void setMailMergeCacheMaker(MailMergeCacheMaker maker);

}  // namespace velmora::core
