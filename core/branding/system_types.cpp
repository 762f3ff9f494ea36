#include "core/branding/system_types.h"

namespace velmora::core {

TConnectionType ConnectionTypeFromLetter(const QString& letter) {
  if (letter == u"L") return TConnectionType::ctLocal;
  if (letter == u"S") return TConnectionType::ctServer;
  if (letter == u"N") return TConnectionType::ctnovell;
  if (letter == u"E") return TConnectionType::ctnetbeui;
  return TConnectionType::ctLocal;
}

void TDataBaseInfo::CopyFrom(const TDataBaseInfo& other) {
  DbName = other.DbName;
  Description = other.Description;
  Local = other.Local;
  Operation = other.Operation;
  Path = other.Path;
}

void TLoginInfo::CopyFrom(const TLoginInfo& other) {
  DatabaseId = other.DatabaseId;
  UserId = other.UserId;
  Logged = other.Logged;
  Pwd = other.Pwd;
  Username = other.Username;
  ConfigName = other.ConfigName;
  Level = other.Level;
  FirstName = other.FirstName;
}

}  // namespace velmora::core
