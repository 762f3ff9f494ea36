#pragma once

#include <QObject>
#include <QString>

// vmGlobals: the value store of script packages (their PROPERTY lines),
// the database copies of packages, the main window's placement, registry
// access on the current user's hive, the two data events and menu commands
// that run tools. The central data module and the main window call
// ExecuteDatabaseOnInit and ExecuteAdressOnBrowse too.
namespace velmora::scripting {

struct DesktopScriptContext;

class TGlobals : public QObject {
  Q_OBJECT

 public:
  explicit TGlobals(const DesktopScriptContext& context, QObject* parent = nullptr);

  Q_INVOKABLE void SetValue(const QString& ScriptName, const QString& PropertyName, const QString& Value);
  Q_INVOKABLE QString GetValue(const QString& ScriptName, const QString& PropertyName);
  Q_INVOKABLE bool SyncFromRepository(const QString& ScriptName);
  Q_INVOKABLE bool SyncToRepository(const QString& ScriptName);
  // Note the order: height before width.
  Q_INVOKABLE void SetFormPosition(int Top, int Left, int Height, int Width);

  Q_INVOKABLE int RegCreateKey(const QString& Key, const QString& Value);
  Q_INVOKABLE bool RegDeleteEntry(const QString& Key, const QString& Name);
  Q_INVOKABLE bool RegReadBool(const QString& Key, const QString& Name);
  Q_INVOKABLE int RegReadInteger(const QString& Key, const QString& Name);
  Q_INVOKABLE QString RegReadString(const QString& Key, const QString& Name);
  Q_INVOKABLE void RegWriteBool(const QString& Key, const QString& Name, bool Value);
  Q_INVOKABLE void RegWriteInteger(const QString& Key, const QString& Name, int Value);
  Q_INVOKABLE void RegWriteString(const QString& Key, const QString& Name, const QString& Value);
  Q_INVOKABLE bool RegHasSubKeys(const QString& Key);

  Q_INVOKABLE bool ExecuteDatabaseOnInit();
  Q_INVOKABLE bool ExecuteAdressOnBrowse();
  Q_INVOKABLE void AddCommandToMenu(const QString& MenuCaption, int Index, const QString& Caption);

 private:
  const DesktopScriptContext& context_;
};

}  // namespace velmora::scripting
