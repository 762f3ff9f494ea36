#pragma once

#include "scripting/common/script_error_manager.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

// The client databases (tenants) the desktop program keeps in the registry
// (HKEY_CURRENT_USER Software\korrand\velm1\SubSystem\MultiServer, the
// string lists Servers, URLS, ConnectionTypes and Names), and the
// connection string of one of them. The four lists are parallel.
namespace velmora::scripting {

class TvmScriptDatabaseList : public QObject {
  Q_OBJECT

 public:
  explicit TvmScriptDatabaseList(QObject* parent = nullptr) : QObject(parent) {}

  QStringList Server;           // descriptions
  QStringList Path;             // server names or folders
  QStringList ConnectionTypes;  // "L" local, "S" server, else offline
  QStringList Names;            // database names
  QPointer<TvmScriptErrorManager> ErrMng;

  Q_INVOKABLE void LoadFromReg();
  // The index of the current tenant: ClientNo under ...\SubSystem\, 0 when missing.
  Q_INVOKABLE int GetStdDatabase() const;
  // Throws std::out_of_range for an index outside the lists.
  Q_INVOKABLE QString GetTestDatabaseName(int Index) const;
};

}  // namespace velmora::scripting
