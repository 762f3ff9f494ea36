/*
 * Opens the country query and runs the dialog modally on it. The two entry points differ in who
 * owns the connection, and both turn an exception into a log entry and an error box.
 */
#include "satellites/InternationalFormat4/show_countries.h"

#include "core/log/velmconsole.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "satellites/InternationalFormat4/data_addrint4.h"
#include "satellites/InternationalFormat4/qv4_countries.h"

#include <exception>
#include <memory>

namespace velmora::intaddrfmt {

namespace {

void reportOpeningFailure(const std::exception& e) {
  core::ConsoleLogException(e, QStringLiteral("ShowIntAddrFmtDialog4"));
  ui::messageDlg(ui::translate("Die Länder und Adressformate können nicht geöffnet werden. Fehler:") + u' ' +
                     QString::fromUtf8(e.what()),
                 ui::MessageKind::Error, ui::Button::Ok);
}

void showOn(TDATA_AddrInt4& data, QWidget* parent) {
  // Opened before the dialog is built, so a failing query is reported and no dialog appears.
  data.IntAddrQuery().Open();
  // The dialog refers to data and its dataset, so data must outlive it; here the caller's object
  // does.
  TQV4_Countries dialog(data, parent);
  dialog.exec();
}

}  // namespace

void ShowCountriesDialog(db::Connection& connection, QWidget* parent) {
  try {
    connection.connect();
    // Query and transaction end with this block, while the lent connection stays with the caller.
    TDATA_AddrInt4 data(connection);
    showOn(data, parent);
  } catch (const std::exception& e) {
    reportOpeningFailure(e);
  }
}

void ShowCountriesDialog(const db::ConnectionParams& params, QWidget* parent) {
  try {
    TDATA_AddrInt4 data(params);
    showOn(data, parent);
  } catch (const std::exception& e) {
    reportOpeningFailure(e);
  }
}

}  // namespace velmora::intaddrfmt
