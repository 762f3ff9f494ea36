#include "core/subsystem/connection_string.h"

#include "platform/ui/translate.h"

namespace velmora::core {

namespace {
const QString kDatabaseExtension = QStringLiteral(".GDB");
}

QString changeFileExt(const QString& fileName, const QString& extension) {
  const qsizetype nameStart =
      std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) + 1;
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return (dot >= nameStart ? fileName.left(dot) : fileName) + extension;
}

// File names on Linux are case-sensitive: a name that has an extension is
// kept as it is (replacing ".gdb" or ".fdb" by ".GDB" would name another
// file); a bare name gets ".GDB".
QString withDatabaseExtension(const QString& fileName) {
  const qsizetype nameStart =
      std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) + 1;
  return fileName.indexOf(QLatin1Char('.'), nameStart) >= 0 ? fileName : fileName + kDatabaseExtension;
}

QString buildConnectionString(const QString& folderOrServer, const QString& fileName, int kind) {
  switch (kind) {
    case 1: return folderOrServer + QLatin1Char(':') + withDatabaseExtension(fileName);
    case 0:
    case 2:
    case 3:
    case 4: {
      QString folder = folderOrServer;
      if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
      return folder + withDatabaseExtension(fileName);
    }
    default: return {};
  }
}

QString explainConnectionError(const QString& message) {
  struct Hint {
    const char* marker;
    Qt::CaseSensitivity caseSensitivity;
    const char* text;
  };
  static const Hint hints[] = {
      {"335544721", Qt::CaseSensitive,
       "Hinweis: Der Verbindungsfehler 335544721 deuetet darauf hin, dass der angegebene Servername nicht gefunden "
       "wurde, der Servername nicht über das gewählte  Netzwerkprotokoll aufzulösen ist oder die Verbindung zum SQL "
       "Server unerwartet unterbrochen wurde."},
      {"335544344", Qt::CaseSensitive,
       "Hinweis: Die Datenbankdatei kann nicht im angegebene Verzeichnis gefunden werden. Prüfen Sie ob sich die "
       "Datenbankdatei an dem ausgegebenen Pfad befindet oder die Endung \".GDB\" im Connection-String nicht "
       "angegeben ist."},
      {"Invalid connection path", Qt::CaseInsensitive,
       "Hinweis: Die Verbindungsparameter (Servername und Pfadangabe) können für das ausgewählte Protokoll nicht "
       "verwendet werden. z.B. wird bei TCP/IP der Syntax <sername>:<pfad> verwendet. Wird der Pfad mit dem "
       "Server-Feld vertauscht ist der Syntax falsch - die Ursache für diesen Fehler."},
      {"#CommitScript", Qt::CaseInsensitive,
       "Hinweis: Ein Commit-Error kann folgende Ursachen haben: Die Verbindung zur Datenbank wurde unterbrochen, die "
       "Verbindung zum Server ist instabil, der Server hat die letzte Transaktion unerwartet beendet oder das TCP/IP "
       "Port 3050 ist belegt oder blockiert."},
  };
  const QString text = QStringLiteral("\n\"") + message + QStringLiteral("\"\n");
  for (const Hint& hint : hints) {
    if (message.contains(QLatin1String(hint.marker), hint.caseSensitivity)) return text + ui::translate(hint.text);
  }
  return text;
}

}  // namespace velmora::core
