/*
 * Opens the two quick-search dialogs modally over the session's transaction and turns their
 * outcome into a plain result: a hit or null, an attribute id or -1. The attribute search can also
 * pass its id to a callback that another part registers. Without a session both searches log a
 * line and return before a dialog is made.
 */
#include "desk/quicksearch/quick_search.h"

#include "core/log/velmconsole.h"
#include "database/session/system_data.h"
#include "desk/quicksearch/qv_merkmalquickserach.h"
#include "desk/quicksearch/qv_quicksearch.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QLineEdit>

#include <optional>
#include <utility>

namespace velmora::desk {

namespace {

// Kept as a local static, so it is built at first use and can be set from any start-up step.
std::function<void(int)>& newAttributeValueEntry() {
  static std::function<void(int)> entry;
  return entry;
}

db::Transaction* sessionTransaction(const char* caller) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  db::Transaction* transaction = session != nullptr ? session->IBOTransaction() : nullptr;
  if (transaction == nullptr)
    core::ConsoleLog(QString::fromLatin1(caller) + QStringLiteral(": keine angemeldete Sitzung."), 1);
  return transaction;
}

}  // namespace

std::unique_ptr<TQuickSearchResult> QuickSearchAddress(const QString& Text, QWidget* parent) {
  db::Transaction* transaction = sessionTransaction("QuickSearchAddress");
  if (transaction == nullptr) return nullptr;
  // The hourglass while the dialog is made; released before it is shown.
  std::optional<ui::WaitCursor> wait(std::in_place, Qt::WaitCursor);
  Tqv_quicksearch dialog(*transaction, parent);
  dialog.searchtxt->setText(Text);
  // Setting the text from code is no key press, so the search is started by hand with a null
  // character.
  dialog.searchtxtKeyPress(QChar(0));
  wait.reset();
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  // The hit is read here because the dialog is destroyed on return.
  return dialog.currentHit();
}

int AttributeQuickSearch(QWidget* parent) {
  db::Transaction* transaction = sessionTransaction("AttributeQuickSearch");
  if (transaction == nullptr) return -1;
  std::optional<ui::WaitCursor> wait(std::in_place, Qt::BusyCursor);
  Tqv_merkmalquickserach dialog(*transaction, parent);
  dialog.OpenQuery();
  wait.reset();
  // The focused row is read before CloseQuery ends the query behind it.
  const int id = dialog.exec() == QDialog::Accepted ? dialog.focusedAttributeId() : -1;
  dialog.CloseQuery();
  return id;
}

void setNewAttributeValueEntry(std::function<void(int EigenschaftId)> entry) {
  newAttributeValueEntry() = std::move(entry);
}

void AddAttributeFromQuickSearch(QWidget* parent) {
  // A copy is taken, so the entry stays callable even if it is unregistered while the modal dialog
  // is open.
  const std::function<void(int)> entry = newAttributeValueEntry();
  if (!entry) {
    ui::showMessage(ui::translate("Die Eingabe eines Merkmals ist nicht verfügbar."));
    return;
  }
  const int id = AttributeQuickSearch(parent);
  // -1 stands for every way of choosing nothing, so those cases end here without a message.
  if (id >= 0) entry(id);
}

}  // namespace velmora::desk
