#include "scripting/manager/velm_scripts.h"

#include "contacts/docstore/document_filter.h"
#include "contacts/docstore/document_info.h"
#include "contacts/docstore/velm_document.h"
#include "core/log/velmconsole.h"
#include "core/services/velm_services.h"
#include "core/startup/sub_system_module.h"
#include "core/subsystem/velm_subsystem.h"
#include "platform/script/stdlib/text_files.h"
#include "platform/text/cp1252.h"
#include "scripting/engine/vmcompiler.h"
#include "scripting/manager/dialog_layout.h"
#include "scripting/manager/library_splicing.h"
#include "scripting/manager/script_mode.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace velmora::scripting {

namespace {

QStringList linesOf(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return script::stdlib::splitLines(QString::fromUtf8(bytes.mid(3)));
  return script::stdlib::splitLines(text::fromCp1252(bytes));
}

int optionScriptMode() {
  const core::TSubSYSTEM* module = core::SubSYSTEM();
  const core::TvelmSubSystem* subSystem = module != nullptr ? module->SubSystem() : nullptr;
  return subSystem != nullptr ? subSystem->InternalOptions().CC : 0;
}

Tvmcompiler* engineOrLog(const QString& what) {
  Tvmcompiler* engine = vmcompiler();
  if (engine == nullptr) core::ConsoleLog(what + QStringLiteral(": das Skript-Modul ist nicht erstellt."), 1);
  return engine;
}

// The kind of document row of a script file's database copy.
constexpr int kScriptCopy = -6;

}  // namespace

TvelmScripts::TvelmScripts()
    : Project(ScriptFolder),
      packages_([](const QByteArray& bytes) { return ScriptPackage::parse(bytes); }),
      textFiles_(linesOf) {}

void TvelmScripts::Start() {
  soScripts.clear();
  core::TvelmScripts::Start();
}

void TvelmScripts::Stop() {
  soScripts.clear();
  core::TvelmScripts::Stop();
}

int TvelmScripts::scriptMode() const { return scriptModeQuery_ ? scriptModeQuery_() : optionScriptMode(); }

// ---- files ----------------------------------------------------------------

bool TvelmScripts::LoadScript(const QString& ScriptName) {
  try {
    const std::optional<ScriptPackage> package = packages_.get(ScriptFolder + ScriptName + QStringLiteral(".vmf"));
    if (!package) return false;
    soScripts.clear();
    for (const QString& section : GetEventList(ScriptName + QStringLiteral(".vmf")))
      soScripts.append(package->sourceOf(section));
    soprops = package->properties();
    soLibs = package->libraries();
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvelmScripts.LoadScript"));
    return false;
  }
}

bool TvelmScripts::SaveScript(const QString& ScriptName) {
  const QString path = ScriptFolder + ScriptName + QStringLiteral(".vmf");
  const QByteArray bytes =
      ScriptPackage::write(soprops, soLibs, GetEventList(ScriptName + QStringLiteral(".vmf")), soScripts);
  QDir().mkpath(ScriptFolder);
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
  core::ConsoleLog(QStringLiteral("velmScript: das Paket \"%1\" konnte nicht gespeichert werden (%2); die bisherige "
                                  "Fassung bleibt erhalten.")
                       .arg(path, file.errorString()),
                   1);
  return false;
}

QStringList TvelmScripts::GetEventList(const QString& PackageFile) {
  for (const QString& suffix : {QStringLiteral(".evt"), QStringLiteral(".vmf.evt")}) {
    if (const std::optional<QStringList> lines = textFiles_.get(SystemFolder + PackageFile + suffix)) {
      QStringList names;
      for (const QString& line : *lines)
        if (!line.trimmed().isEmpty()) names.append(line.trimmed());
      return names;
    }
  }
  return {};
}

std::optional<QStringList> TvelmScripts::readLibrary(const QString& name) {
  return textFiles_.get(SystemFolder + name + QStringLiteral(".vml"));
}

void TvelmScripts::IncludeLibraries() {
  Tvmcompiler* engine = vmcompiler();
  if (engine == nullptr || engine->CurrentSource == nullptr) return;
  spliceLibraries(*engine->CurrentSource, [this](const QString& name) { return readLibrary(name); });
}

// The document store with the script copies of FileName queried (the last
// row read selected); throws when there is no document store.
contacts::TvelmDocument& TvelmScripts::queriedCopies(const QString& FileName) const {
  contacts::TvelmDocument* documents =
      documentStore ? documentStore() : dynamic_cast<contacts::TvelmDocument*>(core::GetDocumentService());
  if (documents == nullptr) throw std::runtime_error("Der Dokumentenspeicher ist nicht verfügbar.");
  documents->Query(contacts::DocumentFilter::scriptCopy(FileName), 1);
  return *documents;
}

// The last row read of the copies of FileName becomes the local file.
bool TvelmScripts::FetchScript(const QString& FileName) {
  if (!ReadFromDatabase) return true;
  try {
    contacts::TvelmDocument& documents = queriedCopies(FileName);
    const contacts::TvelmDocumentInfo* copy = documents.SelectedDocument();
    if (copy == nullptr) {
      core::ConsoleLog(QStringLiteral("velmScript: keine Datenbankkopie von \"%1\".").arg(FileName), 1);
      return false;
    }
    QDir().mkpath(ScriptFolder);
    QFile::remove(ScriptFolder + FileName);
    return documents.SaveToFile(copy->DOCID, ScriptFolder + FileName);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvelmScripts.FetchScript"));
    return false;
  }
}

// The local file replaces the copy read last.
bool TvelmScripts::StoreScript(const QString& FileName) {
  if (!ReadFromDatabase) return true;
  try {
    contacts::TvelmDocument& documents = queriedCopies(FileName);
    documents.Descr = FileName;
    documents.ID2 = kScriptCopy;
    // The service keeps the values of its last caller (a contact's address
    // id, a layout's user); a script copy belongs to nobody and carries its
    // own kind there, as the folder tree and selection states do.
    documents.ID3 = kScriptCopy;
    if (documents.SelectedDocument() != nullptr) documents.DeleteSelected();
    return documents.AddFromFile(ScriptFolder + FileName);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvelmScripts.StoreScript"));
    return false;
  }
}

// ---- runs -----------------------------------------------------------------

void TvelmScripts::makeCurrent(Tvmcompiler& engine, script::Scripter* scripter) {
  engine.CurrentScripter = scripter != nullptr ? scripter : engine.PascalScript();
  if (engine.CurrentScripter->isRunning()) engine.CurrentScripter->halt();
  engine.CurrentScripter->markNotCompiled();
}

void TvelmScripts::PrepareScripter() {
  Tvmcompiler* engine = engineOrLog(QStringLiteral("TvelmScripts.PrepareScripter"));
  if (engine == nullptr) return;
  script::Scripter* pascal = engine->PascalScript();
  ScriptComp = pascal;
  if (pascal->isRunning()) pascal->halt();
  pascal->clearLibraries();
  pascal->setSource({});
}

bool TvelmScripts::ExecuteEvent(const QString& ScriptName, const QString& EventName) {
  const EventMode mode = eventModeOf(scriptMode());
  if (mode == EventMode::Off) return true;
  try {
    // A copy that was wanted but could not be had is a failure, not a
    // silent run of whatever file lies on disk.
    if (!FetchScript(ScriptName + QStringLiteral(".vmf"))) return false;
    if (!LoadScript(ScriptName)) return false;
    Tvmcompiler* engine = engineOrLog(QStringLiteral("TvelmScripts.ExecuteEvent"));
    if (engine == nullptr) return false;
    makeCurrent(*engine, ScriptComp);
    engine->ScriptName = ScriptName;
    // The package's own settings, or the program's ("debug" from the main
    // window's "Debug Modus"): one package's settings never reach the next.
    engine->ParameterText = engine->Debug;
    for (const QString& line : soprops) {
      if (!line.contains(QLatin1String("parameters"))) continue;
      engine->ParameterText = line.mid(line.indexOf(QLatin1Char('=')) + 1);
      break;
    }
    const QStringList events = GetEventList(ScriptName + QStringLiteral(".vmf"));
    const QString section = ScriptName + QLatin1Char('_') + EventName;
    qsizetype index = 0;
    while (index < events.size() && events[index].compare(section, Qt::CaseInsensitive) != 0) ++index;
    if (index >= events.size() || index >= soScripts.size()) return true;
    // The run splices into a copy: the loaded package keeps its own lines,
    // and a nested event that loads another package cannot pull the source
    // away under this run.
    QStringList source = soScripts[index];
    QStringList* previous = engine->CurrentSource;
    engine->CurrentSource = &source;
    struct Restore {
      Tvmcompiler& engine;
      QStringList* previous;
      ~Restore() { engine.CurrentSource = previous; }
    } restore{*engine, previous};
    IncludeLibraries();
    if (mode == EventMode::LoadOnly) return true;
    if (mode == EventMode::CertifiedOnly && !isCertified(soprops, source)) return true;
    return engine->Run(1);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e,
                              QStringLiteral("TvelmScripts.ExecuteEvent ") + ScriptName + QLatin1Char('_') + EventName);
    return false;
  }
}

bool TvelmScripts::runSystemScript(const QString& FileName, const std::function<bool(Tvmcompiler&)>& run) {
  Tvmcompiler* engine = engineOrLog(QStringLiteral("TvelmScripts.ExecuteSystemScript"));
  if (engine == nullptr) return false;
  QStringList source;
  QStringList* previous = engine->CurrentSource;
  engine->CurrentSource = &source;
  bool result = false;
  try {
    makeCurrent(*engine, nullptr);
    engine->ScriptName = SystemFolder + FileName;
    result = engine->LoadSource(SystemFolder + FileName) && run(*engine);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvelmScripts.ExecuteSystemScript ") + FileName);
    result = false;
  }
  engine->CurrentSource = previous;
  return result;
}

bool TvelmScripts::ExecuteSystemScript(const QString& FileName, int LibrarySet) {
  return runSystemScript(FileName, [LibrarySet](Tvmcompiler& engine) { return engine.Run(LibrarySet); });
}

bool TvelmScripts::ExecuteSystemScriptRoutine(const QString& FileName, const QString& RoutineName) {
  return runSystemScript(FileName, [&RoutineName](Tvmcompiler& engine) { return engine.RunRoutine(RoutineName); });
}

// ---- customizing ------------------------------------------------------------

void TvelmScripts::EditScript(const QString& ObjectName) { EditScriptAt(ObjectName, QString(), true); }

void TvelmScripts::EditScriptAt(const QString& ObjectName, const QString& EventName, bool) {
  core::ConsoleLog(QStringLiteral("velmScript: der Skript-Editor für %1 %2 ist in dieser Programmversion nicht "
                                  "verfügbar.")
                       .arg(ObjectName, EventName),
                   1);
}

void TvelmScripts::SetDesignPanel(const QString& ObjectName, QWidget* Panel) {
  designPanel_ = Panel;
  ScriptObjectName = ObjectName;
}

void TvelmScripts::SetDesignMode(bool Active) {
  if (Active)
    core::ConsoleLog(QStringLiteral("velmScript: der Formulardesigner ist in dieser Programmversion nicht verfügbar."),
                     1);
  else if (OnDesignModeDeactive)
    OnDesignModeDeactive();
}

void TvelmScripts::LoadDesignedForm() {
  try {
    if (designPanel_ == nullptr) throw std::runtime_error("kein Entwurfsbereich gesetzt");
    const QString design = Project.ReadValue(ScriptObjectName, QStringLiteral("EFM"));
    loadDialogLayout(ScriptFolder + design, *designPanel_);
  } catch (const std::exception& e) {
    core::ConsoleScriptError(e, QStringLiteral("LoadComponent"));
  }
}

}  // namespace velmora::scripting
