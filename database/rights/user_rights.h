#pragma once

#include "database/rights/common_user_rights.h"

// The current user's rights as the Strings table stores them: OBJECT 3 rows
// with ID = the user's MITARBEITER_ID carry the granted identifiers in STR2,
// OBJECT 4 rows the allowed data-field groups in STR1.
namespace velmora::database {

class TIBData;

class TvmUserRights : public TvmCommonUserRights {
  Q_OBJECT

 public:
  explicit TvmUserRights(QObject* owner = nullptr);

  int UserId = -1;  // -1 until the first login
  TIBData* StringData = nullptr;

  // With StringData set: reloads Rights and AllowedGroups (sorted) of
  // UserId, then re-applies every registered list. Without a user (UserId
  // below 0) both lists are empty: nobody's rights are granted before a
  // login.
  void Refresh() override;
};

}  // namespace velmora::database
