/*
 * Turns three C strings into connection settings, runs the modal dialog with them and stops C++
 * exceptions at the library boundary.
 */
#include "satellites/InternationalFormat4/kvrintaddrfmt4.h"

#include "platform/text/cp1252.h"
#include "satellites/InternationalFormat4/show_countries.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

QString argumentText(const char* text) { return text ? velmora::text::fromCp1252(text) : QString(); }

}  // namespace

extern "C" VELMORA_EXPORT void ShowIntAddrFmtDialog4(const char* DatabaseName, const char* UserName,
                                                     const char* Password) noexcept {
  // The function is noexcept: an exception leaving it would terminate the calling process.
  try {
    // A caller without Qt gets an application for the dialog's lifetime.
    static int argc = 1;
    // QApplication keeps referring to argc and argv after its constructor, so they are static;
    // argv needs writable characters, hence the array.
    static char name[] = "kvrIntAddrFmt4";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> ownApplication;
    // An application that already exists is used as it is; one made here is destroyed after the
    // dialog has returned.
    if (QCoreApplication::instance() == nullptr) ownApplication = std::make_unique<QApplication>(argc, argv);

    velmora::db::ConnectionParams params;
    params.database = argumentText(DatabaseName);
    params.user = argumentText(UserName);
    params.password = argumentText(Password);
    velmora::intaddrfmt::ShowCountriesDialog(params);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ShowIntAddrFmtDialog4: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "ShowIntAddrFmtDialog4: unknown failure\n");
  }
}
