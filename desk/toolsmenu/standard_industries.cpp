/*
 * Decodes an SQL script from code page 1252, cuts it into lines and hands them to
 * RunUpdateScript(). An empty path, a file that does not open, an exception and a false result all
 * leave done false and end in the same message; only a successful run goes on to
 * ConnectDatabase().
 */
#include "desk/toolsmenu/standard_industries.h"

#include "core/agent/merlin.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/maintenance_jobs.h"
#include "database/session/system_data.h"
#include "desk/toolsmenu/trusted_files.h"
#include "platform/text/cp1252.h"
#include "platform/ui/translate.h"

#include <QFile>

namespace velmora::desk {

bool ImportStandardIndustryKeys() { return ImportStandardIndustryKeys(industryScriptFile()); }

bool ImportStandardIndustryKeys(const QString& scriptFile) {
  bool done = false;
  QFile file(scriptFile);
  if (!scriptFile.isEmpty() && file.open(QIODevice::ReadOnly)) {
    const QStringList lines = text::fromCp1252(file.readAll()).split(QLatin1Char('\n'));
    QStringList script;
    // The split is on '\n' alone, so the '\r' of a CRLF line end is taken off here.
    for (const QString& line : lines) script << (line.endsWith(u'\r') ? line.chopped(1) : line);
    try {
      done = database::RunUpdateScript(script);
    } catch (const std::exception& e) {
      // The exception ends here; the caller sees only false.
      core::ConsoleLogException(e, QStringLiteral("ImportStandardIndustryKeys"));
    }
  }
  if (!done) {
    core::Merlin_Alternate({QStringLiteral("Surprised")},
                           ui::translate("Der Branchenschlüssel konnte nicht importiert werden. Ein Fehler "
                                         "verhinderte den Vorgang."));
    return false;
  }
  if (database::TSYSTEMDATA* session = database::SYSTEMDATA()) session->ConnectDatabase(nullptr, nullptr);
  return true;
}

}  // namespace velmora::desk
