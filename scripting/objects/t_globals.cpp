#include "scripting/objects/t_globals.h"

#include "desk/mainwindow/frm_kdr1.h"
#include "platform/registry/registry.h"
#include "platform/script/script_error.h"
#include "scripting/objects/desktop_script_context.h"
#include "scripting/objects/object_support.h"
#include "scripting/objects/script_host_access.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace velmora::scripting {

namespace {

ScriptHostAccess& host(const DesktopScriptContext& context, const char* member) {
  if (context.scripts == nullptr)
    notAvailable(QStringLiteral("vmGlobals.") + QLatin1String(member), QStringLiteral("Die Skriptverwaltung"));
  return *context.scripts;
}

[[noreturn]] void cannotOpen(const QString& key, const char* how) {
  throw script::ScriptError(QStringLiteral("Unable to open key \"%1\" for %2").arg(key, QLatin1String(how)));
}

[[noreturn]] void cannotAccess(const QString& key, const QString& name) {
  throw script::ScriptError(QStringLiteral("Unable to open key \"%1\" and access value \"%2\"").arg(key, name));
}

registry::Registry openForRead(const QString& key) {
  registry::Registry reg;
  if (!reg.OpenKeyReadOnly(key)) cannotOpen(key, "read");
  return reg;
}

registry::Registry openForWrite(const QString& key) {
  registry::Registry reg;
  if (!reg.OpenKey(key, true)) cannotOpen(key, "write");
  return reg;
}

// A 32-bit value of the key; raises when the key, the value or its kind is wrong.
int readDword(const QString& key, const QString& name) {
  registry::Registry reg = openForRead(key);
  try {
    return reg.ReadInteger(name);
  } catch (const std::exception&) {
    cannotAccess(key, name);
  }
}

}  // namespace

TGlobals::TGlobals(const DesktopScriptContext& context, QObject* parent) : QObject(parent), context_(context) {}

void TGlobals::SetValue(const QString& ScriptName, const QString& PropertyName, const QString& Value) {
  ScriptHostAccess& scripts = host(context_, "SetValue");
  if (!scripts.LoadScript(ScriptName)) return;
  QStringList& lines = scripts.scriptProperties();
  const QString line = PropertyName + QLatin1Char('=') + Value;
  // The first line that holds the name anywhere gives its place to the new one.
  qsizetype at = -1;
  for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
    if (lines.at(i).contains(PropertyName)) at = i;
  if (at < 0) {
    lines.append(line);
  } else {
    lines[at] = line;
  }
  scripts.SaveScript(ScriptName);
}

QString TGlobals::GetValue(const QString& ScriptName, const QString& PropertyName) {
  ScriptHostAccess& scripts = host(context_, "GetValue");
  if (!scripts.LoadScript(ScriptName)) return QString();
  // The last line that holds the name decides.
  const QStringList& lines = scripts.scriptProperties();
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    if (!lines.at(i).contains(PropertyName)) continue;
    const qsizetype eq = lines.at(i).indexOf(u'=');
    return eq < 0 ? QString() : lines.at(i).mid(eq + 1);
  }
  return QString();
}

bool TGlobals::SyncFromRepository(const QString& ScriptName) {
  return host(context_, "SyncFromRepository").FetchScript(ScriptName + QStringLiteral(".vmf"));
}

bool TGlobals::SyncToRepository(const QString& ScriptName) {
  return host(context_, "SyncToRepository").StoreScript(ScriptName + QStringLiteral(".vmf"));
}

void TGlobals::SetFormPosition(int Top, int Left, int Height, int Width) {
  if (desk::Tfrm_kdr1* window = context_.window()) window->setGeometry(Left, Top, Width, Height);
}

int TGlobals::RegCreateKey(const QString& Key, const QString& Value) {
  registry::Registry reg;
  try {
    if (!reg.OpenKey(Key, true)) return 2;  // ERROR_FILE_NOT_FOUND
    reg.WriteString(QString(), Value);
  } catch (const std::exception&) {
    return 5;  // ERROR_ACCESS_DENIED
  }
  return 0;
}

bool TGlobals::RegDeleteEntry(const QString& Key, const QString& Name) {
  registry::Registry reg;
  return reg.OpenKey(Key, false) && reg.DeleteValue(Name);
}

bool TGlobals::RegReadBool(const QString& Key, const QString& Name) { return readDword(Key, Name) != 0; }

int TGlobals::RegReadInteger(const QString& Key, const QString& Name) { return readDword(Key, Name); }

QString TGlobals::RegReadString(const QString& Key, const QString& Name) {
  registry::Registry reg;
  if (!reg.OpenKeyReadOnly(Key)) return QString();
  try {
    return reg.ReadString(Name);
  } catch (const std::exception&) {
    return QString();  // a value of another kind
  }
}

void TGlobals::RegWriteBool(const QString& Key, const QString& Name, bool Value) {
  openForWrite(Key).WriteInteger(Name, Value ? 1 : 0);
}

void TGlobals::RegWriteInteger(const QString& Key, const QString& Name, int Value) {
  openForWrite(Key).WriteInteger(Name, Value);
}

void TGlobals::RegWriteString(const QString& Key, const QString& Name, const QString& Value) {
  openForWrite(Key).WriteString(Name, Value);
}

bool TGlobals::RegHasSubKeys(const QString& Key) {
  registry::Registry reg;
  return reg.OpenKeyReadOnly(Key) && !reg.GetKeyNames().isEmpty();
}

bool TGlobals::ExecuteDatabaseOnInit() {
  ScriptHostAccess& scripts = host(context_, "ExecuteDatabaseOnInit");
  scripts.PrepareScripter();
  return scripts.ExecuteEvent(QStringLiteral("DATABASE"), QStringLiteral("OnDatabaseInit"));
}

bool TGlobals::ExecuteAdressOnBrowse() {
  ScriptHostAccess& scripts = host(context_, "ExecuteAdressOnBrowse");
  scripts.PrepareScripter();
  bool ok = scripts.ExecuteEvent(QStringLiteral("DATABASE"), QStringLiteral("OnAdressBrowse"));
  if (context_.window() == nullptr) return ok;
  if (context_.prepareMainWindowScripter) context_.prepareMainWindowScripter();
  ok = scripts.ExecuteEvent(QStringLiteral("Desktop"), QStringLiteral("OnAdressBrowse")) && ok;
  return ok;
}

void TGlobals::AddCommandToMenu(const QString& MenuCaption, int Index, const QString& Caption) {
  desk::Tfrm_kdr1* window = context_.window();
  if (window == nullptr) return;
  QMenu* target = nullptr;
  for (QAction* top : window->menuBar()->actions())
    if (top->menu() != nullptr && top->text() == MenuCaption) target = top->menu();
  if (target == nullptr) return;
  auto* command = new QAction(Caption, target);
  const QList<QAction*> entries = target->actions();
  target->insertAction(Index >= 0 && Index < entries.size() ? entries.at(Index) : nullptr, command);
  const DesktopScriptContext* context = &context_;
  QObject::connect(command, &QAction::triggered, command, [context, Caption] {
    try {
      if (!context->runTool) notAvailable(QStringLiteral("AddCommandToMenu"), QStringLiteral("Die Werkzeugverwaltung"));
      context->runTool(Caption);
    } catch (const std::exception& e) {
      reportScriptError(e, QStringLiteral("AddCommandToMenu"));
    }
  });
}

}  // namespace velmora::scripting
