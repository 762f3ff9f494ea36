#include "scripting/engine/vmcompiler.h"

#include "core/log/command_line.h"
#include "core/log/velmconsole.h"
#include "core/startup/sub_system_module.h"
#include "core/subsystem/velm_subsystem.h"
#include "platform/os/folders.h"
#include "platform/script/controls/controls_library.h"
#include "platform/script/db/database_library.h"
#include "platform/script/stdlib/standard_libraries.h"
#include "platform/script/stdlib/text_files.h"
#include "platform/ui/message_types.h"
#include "platform/ui/termination.h"
#include "scripting/engine/compiler_message.h"
#include "scripting/engine/library_providers.h"
#include "scripting/engine/parameter_text.h"
#include "scripting/engine/update_libraries.h"

#include <QFileInfo>
#include <QTimer>

namespace velmora::scripting {

namespace {

Tvmcompiler* gEngine = nullptr;

QString currentTenantDescription() {
  const core::TSubSYSTEM* module = core::SubSYSTEM();
  const core::TvelmSubSystem* subSystem = module != nullptr ? module->SubSystem() : nullptr;
  return subSystem != nullptr ? subSystem->CurrentMandant : QString();
}

}  // namespace

Tvmcompiler::Tvmcompiler(QObject* owner)
    : core::Tvmcompiler(owner),
      pascal_(new script::Scripter(script::Scripter::Language::Pascal, this)),
      basic_(new script::Scripter(script::Scripter::Language::Basic, this)) {
  pascal_->setObjectName(QStringLiteral("PascalScript"));
  basic_->setObjectName(QStringLiteral("BasicScripter"));
  CurrentScripter = pascal_;
  // A script's "uses" names only libraries the program registered.
  script::stdlib::registerStandardLibraries();
  script::registerLibrary(script::controls::controlsLibrary());
  script::registerLibrary(script::db::databaseLibrary());
  gEngine = this;
}

Tvmcompiler::~Tvmcompiler() {
  if (gEngine == this) gEngine = nullptr;
}

Tvmcompiler* vmcompiler() { return gEngine; }

void Tvmcompiler::ParseParameters() {
  const ScriptParameters parsed = parseParameterText(ParameterText, os::programFolderWithSeparator());
  SearchPath = parsed.searchPath;
  if (parsed.basic) CurrentScripter = *parsed.basic ? basic_ : pascal_;
  if (parsed.scriptName) ScriptName = *parsed.scriptName;
  DebugFlag = parsed.debug;
}

bool Tvmcompiler::LoadSource(const QString& FileName) {
  if (CurrentSource == nullptr || !QFileInfo(FileName).isFile()) return false;
  try {
    *CurrentSource = script::stdlib::splitLines(script::stdlib::readTextFile(FileName));
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tvmcompiler.LoadSource"));
    return false;
  }
}

// Every set starts from no libraries, so that a run never sees the names of
// the set the scripter ran with before.
void Tvmcompiler::AddLibraries(int LibrarySet) {
  script::Scripter* scripter = CurrentScripter ? CurrentScripter.data() : pascal_;
  scripter->clearLibraries();
  switch (LibrarySet) {
    case 0:
      for (const auto& library : updateScriptLibraries()) scripter->addLibrary(library);
      runLibraryProviders(0, *scripter);
      return;
    case 1: addDesktopSet(*scripter); return;
    case 2: runLibraryProviders(2, *scripter); return;
    default: return;
  }
}

void Tvmcompiler::addDesktopSet(script::Scripter& scripter) {
  runLibraryProviders(1, scripter);
  scripter.addConstant(QStringLiteral("SessionName"), script::Value(currentTenantDescription()));
  const bool basic = scripter.language() == script::Scripter::Language::Basic;
  for (const auto& library : script::stdlib::standardLibraries(basic)) scripter.addLibrary(library);
  scripter.addLibrary(script::db::databaseLibrary());
  scripter.addLibrary(script::controls::controlsLibrary());
  scripter.addObject(QStringLiteral("Self"), &scripter);
}

void Tvmcompiler::prepare(int LibrarySet) {
  if (SearchPath.isEmpty() || LibrarySet == 1) ParseParameters();
  if (!CurrentScripter) CurrentScripter = pascal_;
  script::Scripter* scripter = CurrentScripter.data();
  scripter->setCompileErrorHandler([this](const script::CompileError& e) { CompileError(e.message, e.row, e.col); });
  if (LibrarySet == 1) {
    AddLibraries(1);
    if (CurrentSource != nullptr) scripter->setSource(*CurrentSource);
    return;
  }
  if (CurrentSource != nullptr) scripter->setSource(*CurrentSource);
  AddLibraries(LibrarySet);
}

bool Tvmcompiler::ensureCompiled(script::Scripter& scripter) {
  if (scripter.isCompiled() || cache_.reuse(scripter)) return true;
  if (!scripter.compile()) return false;
  cache_.store(scripter);
  return true;
}

bool Tvmcompiler::Run(int LibrarySet) {
  if (LibrarySet < 0 || LibrarySet > 2) return false;
  prepare(LibrarySet);
  return Execute();
}

bool Tvmcompiler::RunRoutine(const QString& RoutineName) {
  prepare(1);
  script::Scripter& scripter = *CurrentScripter;
  if (!ensureCompiled(scripter)) return false;
  return scripter.callRoutine(RoutineName).has_value();
}

bool Tvmcompiler::Execute() {
  if (!CurrentScripter) return false;
  script::Scripter& scripter = *CurrentScripter;
  return ensureCompiled(scripter) && scripter.execute();
}

void Tvmcompiler::CompileError(const QString& Msg, int Row, int Col) {
  core::ConsoleLog(QStringLiteral("CUSTOMIZING ERROR:") + Msg + QLatin1Char(' ') + QString::number(Row) +
                       QLatin1Char(',') + QString::number(Col),
                   1);
  if (!DebugFlag && !core::HasSwitch(QStringLiteral("/debug"))) return;
  if (ShowCompilerMessage() != ui::mrRetry) return;
  const QStringList source = CurrentScripter ? CurrentScripter->source() : QStringList();
  if (openEditorAtError)
    openEditorAtError(source, Msg, Row);
  else
    core::ConsoleLog(QStringLiteral("velmScript: der Skript-Editor ist in dieser Programmversion nicht verfügbar."), 1);
}

int Tvmcompiler::ShowCompilerMessage() {
  if (compilerMessage) return compilerMessage();
  TvmCompilerMessage dialog;
  dialog.exec();
  return dialog.modalResult() == ui::mrRetry ? ui::mrRetry : ui::mrIgnore;
}

void Tvmcompiler::ExitApp() {
  if (CurrentScripter) CurrentScripter->halt();
  // After the script has returned: the windows close as if the user closed
  // them, and the program ends when the last one is gone.
  QTimer::singleShot(0, [] { ui::closeVisibleWindows(); });
}

}  // namespace velmora::scripting
