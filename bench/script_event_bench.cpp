// The script event of an address move: 1 000 moves fire "OnAdressBrowse" of
// "DATABASE" and "Desktop" through the data module's event path and the
// script manager, with a small package (a few lines of string work per
// event) and the script mode that runs every section. Reported: the cost of
// one move with the caches (package read once, section compiled once), and
// for comparison with the compiled section thrown away before every move.
//
//   bench_script_event
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "core/services/velm_services.h"
#include "database/datamodule/script_events.h"
#include "scripting/engine/vmcompiler.h"
#include "scripting/manager/velm_scripts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <vector>

using namespace velmora;

namespace {

void write(const QString& path, const char* text) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
}

const char kDatabasePackage[] =
    "[PROPERTY]\r\nExecute=Activ\r\nLanguage=pascal\r\n[LIB]\r\n"
    "[DATABASE_OnAdressBrowse]\r\n"
    "0=var|s:|string;\r\n"
    "1=begin\r\n"
    "2=||s|:=|UpperCase(SessionName|+|'|Adresse');\r\n"
    "3=||if|Pos('ADRESSE',|s)|=|0|then|raise|Exception.Create('falsch');\r\n"
    "4=end.\r\n";

struct Moves {
  double totalMs;
  bench::Figures figures;
};

Moves moves(database::ServiceScriptEvents& events, scripting::Tvmcompiler& engine, bool keepCompiled) {
  std::vector<double> times;
  QElapsedTimer timer;
  for (int i = 0; i < 1000; ++i) {
    if (!keepCompiled) engine.programCache().clear();
    timer.start();
    events.fire(QStringLiteral("DATABASE"), QStringLiteral("OnAdressBrowse"));
    events.fire(QStringLiteral("Desktop"), QStringLiteral("OnAdressBrowse"));
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  double total = 0;
  for (double t : times) total += t;
  return {total, bench::figures(times)};
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchHome home;
  QApplication app(argc, argv);
  // The services start as in the program, with the shipped configuration.
  home.install();

  core::registerServiceFactory(QStringLiteral("SCRIPTER"), [] { return std::make_unique<scripting::TvelmScripts>(); });
  core::CreateStandardServices();
  auto* scripts = dynamic_cast<scripting::TvelmScripts*>(core::GetScriptsService());
  if (scripts == nullptr) return 1;
  QDir().mkpath(scripts->ScriptFolder);
  QDir().mkpath(scripts->SystemFolder);
  scripts->setScriptModeQuery([] { return 2; });
  write(scripts->ScriptFolder + QStringLiteral("DATABASE.vmf"), kDatabasePackage);
  write(scripts->SystemFolder + QStringLiteral("DATABASE.vmf.evt"), "DATABASE_OnAdressBrowse\r\n");
  write(scripts->ScriptFolder + QStringLiteral("Desktop.vmf"),
        "[PROPERTY]\r\n[Desktop_OnAdressBrowse]\r\n0=begin|end.\r\n");
  write(scripts->SystemFolder + QStringLiteral("Desktop.vmf.evt"), "Desktop_OnInit\r\nDesktop_OnAdressBrowse\r\n");

  scripting::Tvmcompiler engine;
  script::Scripter desktopScripter;
  scripts->PrepareDesktopScripter = [&] {
    scripts->ScriptComp = &desktopScripter;
    return true;
  };
  database::ServiceScriptEvents events;

  const Moves cached = moves(events, engine, true);
  const Moves compiled = moves(events, engine, false);
  std::printf(
      "address-move script event x1000 (DATABASE + Desktop):\n"
      "  with the caches:        total %.1f ms, per move %.4f ms (median %.4f, p95 %.4f)\n"
      "  compiling every move:   total %.1f ms, per move %.4f ms (median %.4f, p95 %.4f)\n",
      cached.totalMs, cached.totalMs / 1000.0, cached.figures.median, cached.figures.p95, compiled.totalMs,
      compiled.totalMs / 1000.0, compiled.figures.median, compiled.figures.p95);
  return 0;
}
