#pragma once

#include "platform/office/office_error.h"
#include "platform/office/uno/office_process.h"

#include <QString>

#include <memory>
#include <utility>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace velmora::office {

// One running soffice of our own and the UNO connection to it, shared by
// the word processor and its document and window handles. Every call into
// the program goes through call(), which turns UNO's exceptions into
// OfficeError.
class UnoSession {
 public:
  // Starts the program and waits up to startTimeoutMs for it to answer.
  // Throws OfficeError StartFailed.
  UnoSession(const OfficeInstallation& installation, bool headless, int startTimeoutMs, int quitTimeoutMs);
  // Ends the program when that has not happened yet.
  ~UnoSession();
  UnoSession(const UnoSession&) = delete;
  UnoSession& operator=(const UnoSession&) = delete;

  bool headless() const { return headless_; }
  bool ended() const { return ended_; }

  // What the word processor as a whole is set to: whether documents show on
  // the screen, and the printer that documents print on (empty: the
  // printing system's default).
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  const QString& printerName() const { return printerName_; }
  void setPrinterName(const QString& name) { printerName_ = name; }

  const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& context() const { return context_; }
  const com::sun::star::uno::Reference<com::sun::star::frame::XDesktop2>& desktop() const { return desktop_; }

  // Runs f, a piece of work in the program described by what ("Das Dokument
  // konnte nicht gespeichert werden"). A UNO exception becomes OfficeError:
  // ConnectionLost when the program is gone, Failed otherwise, with the
  // program's own message after what. Throws at once after end().
  template <typename F>
  auto call(const QString& what, F&& f) -> decltype(f()) {
    checkRunning(what);
    try {
      return std::forward<F>(f)();
    } catch (const com::sun::star::uno::Exception& e) {
      fail(what, e);
    }
  }

  // Asks the program to end, waits for it, and ends it by force when it
  // does not end in time. Every later call() throws.
  void end();
  // Ends the program by force at once (one that hangs); calls made after
  // it throw ConnectionLost.
  void kill();
  // The process group of the program (its start script and all it ran).
  qint64 processGroup() const;

 private:
  void checkRunning(const QString& what) const;
  [[noreturn]] void fail(const QString& what, const com::sun::star::uno::Exception& e) const;

  bool headless_;
  int quitTimeoutMs_;
  bool ended_ = false;
  bool visible_ = false;
  QString printerName_;
  std::unique_ptr<OfficeProcess> process_;
  com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> context_;
  com::sun::star::uno::Reference<com::sun::star::frame::XDesktop2> desktop_;
};

}  // namespace velmora::office
