#include "database/rights/user_rights.h"

#include "database/strings/strings_data.h"

namespace velmora::database {

namespace {

constexpr int kUserRightsObject = 3;
constexpr int kUserGroupsObject = 4;

QStringList columnOf(TIBData& data, int object, int userId, const char* column) {
  if (userId < 0) return {};
  data.SelectStrings(object, userId);
  return data.GetColumnList(QString::fromLatin1(column)).value_or(QStringList());
}

}  // namespace

TvmUserRights::TvmUserRights(QObject* owner) : TvmCommonUserRights(owner) {}

void TvmUserRights::Refresh() {
  if (StringData) {
    Rights = columnOf(*StringData, kUserRightsObject, UserId, "STR2");
    AllowedGroups = columnOf(*StringData, kUserGroupsObject, UserId, "STR1");
  }
  TvmCommonUserRights::Refresh();
}

}  // namespace velmora::database
