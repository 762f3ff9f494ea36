#include "core/controls/shell_open.h"

#include "core/log/velmconsole.h"
#include "platform/os/programs.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace velmora::core {

namespace {

// The shell's failure codes with the log texts.
struct ShellError {
  int code;
  const char* text;
};

constexpr ShellError kShellErrors[] = {
    {0, "SHELLEXECUTE ERROR :The operating system is out of memory or resources."},
    {2, "SHELLEXECUTE ERROR : The specified file was not found."},
    {3, "SHELLEXECUTE ERROR : The specified path was not found."},
    {5, "SHELLEXECUTE ERROR : The operating system denied access to the specified file."},
    {8, "SHELLEXECUTE ERROR : There was not enough memory to complete the operation."},
    {11, "SHELLEXECUTE ERROR : The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
    {26, "SHELLEXECUTE ERROR : A sharing violation occurred."},
    {27, "SHELLEXECUTE ERROR : The filename association is incomplete or invalid."},
    {28, "SHELLEXECUTE ERROR : The DDE transaction could not be completed because the request timed out."},
    {29, "SHELLEXECUTE ERROR : The DDE transaction failed."},
    {30,
     "SHELLEXECUTE ERROR : The DDE transaction could not be completed because other DDE transactions were being "
     "processed."},
    {31, "SHELLEXECUTE ERROR : There is no application associated with the given filename extension."},
    {32, "SHELLEXECUTE ERROR : The specified dynamic-link library was not found."},
};

constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kNoAssociation = 31;
constexpr int kSuccess = 42;  // any code above 32 means success

// "mailto:", "https://", ... ; a single letter before the colon is a drive.
bool hasUrlScheme(const QString& text) {
  const QUrl url(text);
  return url.isValid() && url.scheme().size() > 1;
}

// What the shell would answer for a local file before trying to open it.
int localFileCode(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return info.absoluteDir().exists() ? kFileNotFound : kPathNotFound;
  if (!info.isReadable()) return kAccessDenied;
  return kSuccess;
}

int open(const QString& target) {
  if (!hasUrlScheme(target)) {
    const int code = localFileCode(target);
    if (code != kSuccess) return code;
  }
  return os::openDocument(target) ? kSuccess : kNoAssociation;
}

}  // namespace

bool IsWebAddress(const QString& text) {
  if (text.size() < 4) return false;
  return text.startsWith(QLatin1String("WWW."), Qt::CaseInsensitive) ||
         text.startsWith(QLatin1String("HTTP://"), Qt::CaseInsensitive) ||
         text.startsWith(QLatin1String("HTTPS://"), Qt::CaseInsensitive);
}

QString shellExecuteErrorText(int code) {
  for (const ShellError& error : kShellErrors) {
    if (error.code == code) return QString::fromLatin1(error.text);
  }
  return QString();
}

bool ShellOpen(const QString& fileOrAddress, QWidget* /*form*/) {
  const bool bareWebAddress = fileOrAddress.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
  const QString target = bareWebAddress ? QStringLiteral("http://") + fileOrAddress : fileOrAddress;
  const QString error = shellExecuteErrorText(open(target));
  if (error.isEmpty()) return true;
  ConsoleLog(error, 2);
  return false;
}

bool OpenWebSite(const QString& address, QWidget* form) {
  bool opened = false;
  {
    ui::WaitCursor wait;
    opened = ShellOpen(address, form);
  }
  if (opened) return true;
  ui::messageDlg(ui::translate("Die Internetseite \"%1\" konnte nicht geöffnet werden: Auf diesem Computer ist kein "
                               "Webbrowser eingerichtet (xdg-open fehlt oder kennt kein Programm für Internetseiten).")
                     .arg(address),
                 ui::MessageKind::Error, ui::Button::Ok);
  return false;
}

}  // namespace velmora::core
