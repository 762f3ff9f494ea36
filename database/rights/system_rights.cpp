#include "database/rights/system_rights.h"

#include "database/rights/common_user_rights.h"
#include "database/rights/rights_error.h"
#include "database/rights/withheld_controls.h"

#include <algorithm>

namespace velmora::database {

void TvmSystemRight::AddComponent(QObject* Component) {
  if (!Component) {
    hasMissing_ = true;
    return;
  }
  for (const auto& known : components_)
    if (known == Component) return;
  components_.append(Component);
}

TvmSystemRights::TvmSystemRights(QObject* owner) : QObject(owner) {}

TvmSystemRights::~TvmSystemRights() { SetUserRights(nullptr); }

TvmSystemRight* TvmSystemRights::Add() {
  entries_.push_back(std::make_unique<TvmSystemRight>(count()));
  return entries_.back().get();
}

void TvmSystemRights::Remove(const QString& RightID) {
  std::erase_if(entries_, [&](const std::unique_ptr<TvmSystemRight>& e) { return e->RightID == RightID; });
}

void TvmSystemRights::Clear() { entries_.clear(); }

void TvmSystemRights::SetUserRights(TvmCommonUserRights* rights) {
  if (userRights_ == rights) return;
  if (userRights_) userRights_->Unregister(this);
  userRights_ = rights;
  if (userRights_) userRights_->Register(this);
}

void TvmSystemRights::Apply() {
  if (!userRights_) throw RightsError(QStringLiteral("UserRights component is not set."));
  for (const auto& entry : entries_) {
    if (!entry) throw RightsError(QStringLiteral("Systemright not valid."));
    const bool allowed = userRights_->allows(entry->RightID);
    if (entry->hasMissing_) throw RightsError(QStringLiteral("Component not valid. ") + entry->RightID);
    for (const auto& component : entry->components_) {
      if (!component) continue;  // destroyed with its form part
      if (!applyRightOutcome(component, allowed))
        throw RightsError(QStringLiteral("Unkown component typ:") + entry->RightID);
    }
  }
}

}  // namespace velmora::database
