#include "database/rights/common_user_rights.h"

#include "database/rights/system_rights.h"

namespace velmora::database {

TvmCommonUserRights::TvmCommonUserRights(QObject* owner) : QObject(owner) {}

TvmCommonUserRights::~TvmCommonUserRights() {
  // Lists that outlive this component must not keep a reference to it.
  const auto lists = lists_;
  for (const auto& list : lists)
    if (list) list->SetUserRights(nullptr);
}

bool TvmCommonUserRights::allows(const QString& rightId) const {
  return Admin || Rights.contains(rightId, Qt::CaseInsensitive);
}

bool TvmCommonUserRights::allowsGroup(const QString& groupName) const {
  return Admin || AllowedGroups.contains(groupName);
}

void TvmCommonUserRights::Register(TvmSystemRights* List) {
  if (!List) return;
  for (const auto& known : lists_)
    if (known == List) return;
  lists_.append(List);
}

void TvmCommonUserRights::Unregister(TvmSystemRights* List) {
  lists_.removeIf([List](const QPointer<TvmSystemRights>& known) { return !known || known == List; });
}

int TvmCommonUserRights::registeredCount() const {
  int count = 0;
  for (const auto& list : lists_)
    if (list) ++count;
  return count;
}

void TvmCommonUserRights::Refresh() {
  const auto lists = lists_;
  for (const auto& list : lists)
    if (list) list->Apply();
}

}  // namespace velmora::database
