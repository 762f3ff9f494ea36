#include "platform/office/uno/uno_session.h"

#include "platform/office/uno/uno_values.h"

#include <QElapsedTimer>
#include <QThread>

#include <mutex>

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <signal.h>

namespace velmora::office {

namespace {

// The UNO runtime of this process, made once from the installation's
// bootstrap file (named by URE_BOOTSTRAP, set here unless the environment
// names another) and kept until the process ends: UNO's own singletons do
// not survive being torn down at exit.
Reference<css::uno::XComponentContext> localContext(const OfficeInstallation& installation) {
  static std::mutex mutex;
  static Reference<css::uno::XComponentContext>* context = nullptr;
  std::lock_guard lock(mutex);
  if (context == nullptr) {
    // The bridge writes to the program's pipe without MSG_NOSIGNAL: a
    // program that died would end ours with SIGPIPE instead of giving an
    // error. Unless someone handles the signal already, it is ignored.
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) ::signal(SIGPIPE, SIG_IGN);
    if (qEnvironmentVariableIsEmpty("URE_BOOTSTRAP")) {
      qputenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" + installation.fundamentalrc().toLocal8Bit());
    }
    try {
      context = new Reference<css::uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
    } catch (const css::uno::Exception& e) {
      throw OfficeError(
          OfficeErrorKind::StartFailed,
          QStringLiteral("Die UNO-Laufzeit von LibreOffice kann nicht geladen werden: ") + toQ(e.Message));
    }
  }
  return *context;
}

}  // namespace

UnoSession::UnoSession(const OfficeInstallation& installation, bool headless, int startTimeoutMs, int quitTimeoutMs)
    : headless_(headless), quitTimeoutMs_(quitTimeoutMs) {
  const Reference<css::uno::XComponentContext> local = localContext(installation);
  process_ = std::make_unique<OfficeProcess>(installation, headless);
  const Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local);
  QElapsedTimer clock;
  clock.start();
  // The program opens its pipe a few seconds after it starts (longer with a
  // new profile): ask again until it answers, it ends, or time is up.
  while (!context_.is()) {
    if (!process_->isRunning()) {
      const QString output = process_->errorOutput();
      throw OfficeError(OfficeErrorKind::StartFailed,
                        QStringLiteral("Das Textverarbeitungsprogramm hat sich beim Start beendet") +
                            (output.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + output));
    }
    try {
      context_.set(resolver->resolve(toOU(process_->connectUrl())), css::uno::UNO_QUERY_THROW);
    } catch (const css::connection::NoConnectException&) {
      if (clock.elapsed() > startTimeoutMs) {
        process_->kill();
        throw OfficeError(OfficeErrorKind::StartFailed,
                          QStringLiteral("Das Textverarbeitungsprogramm hat nicht innerhalb von %1 Sekunden "
                                         "geantwortet.")
                              .arg(startTimeoutMs / 1000));
      }
      QThread::msleep(100);
    } catch (const css::uno::Exception& e) {
      process_->kill();
      throw OfficeError(OfficeErrorKind::StartFailed,
                        QStringLiteral("Keine Verbindung zum Textverarbeitungsprogramm: ") + toQ(e.Message));
    }
  }
  try {
    desktop_ = css::frame::Desktop::create(context_);
  } catch (const css::uno::Exception& e) {
    process_->kill();
    throw OfficeError(OfficeErrorKind::StartFailed,
                      QStringLiteral("Das Textverarbeitungsprogramm antwortet nicht: ") + toQ(e.Message));
  }
}

UnoSession::~UnoSession() { end(); }

void UnoSession::end() {
  if (ended_) return;
  ended_ = true;
  if (process_->isRunning()) {
    try {
      desktop_->terminate();
    } catch (const css::uno::Exception&) {
      // The program may end before it answers; the wait below decides.
    }
  }
  desktop_.clear();
  context_.clear();
  if (!process_->waitForExit(quitTimeoutMs_)) process_->kill();
}

void UnoSession::kill() { process_->kill(); }

qint64 UnoSession::processGroup() const { return process_->processGroup(); }

void UnoSession::checkRunning(const QString& what) const {
  if (ended_) {
    throw OfficeError(OfficeErrorKind::ConnectionLost,
                      what + QStringLiteral(": das Textverarbeitungsprogramm ist bereits beendet."));
  }
}

void UnoSession::fail(const QString& what, const css::uno::Exception& e) const {
  if (!process_->isRunning()) {
    throw OfficeError(OfficeErrorKind::ConnectionLost,
                      what + QStringLiteral(": die Verbindung zum Textverarbeitungsprogramm ist abgebrochen."));
  }
  QString reason = toQ(e.Message).trimmed();
  if (reason.isEmpty()) reason = QStringLiteral("unbekannter Fehler des Textverarbeitungsprogramms");
  throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": ") + reason);
}

}  // namespace velmora::office

// The UNO runtime keeps the type descriptions it builds for the bridge to
// the program (and their names) for the life of the process, in cycles it
// never frees, and the generated headers make each type's description once
// and never free it; LeakSanitizer builds would report them at exit. Only
// allocations inside those two libraries and the generated type getters are
// suppressed. Weak, so that a program that also links another library's
// suppressions builds (and then names the leaks it does not know).
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libuno_cppu.so\nleak:libuno_sal.so\nleak:cppu_detail_getUnoType\n";
}
