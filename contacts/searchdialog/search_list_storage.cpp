/*
 * Carries a selection from the search dialog into a stored address list and back. Storing asks for
 * name and owner, generates the list's SQL from the dialog's builder, saves the search state and
 * then creates or updates the list. Editing goes the other way: the list is copied into info_,
 * which later supplies the id, the presets and the field values for the update.
 */
#include "contacts/searchdialog/search_list_storage.h"

#include "contacts/addresslists/adress_liste.h"
#include "contacts/searchdialog/frm_suchen.h"
#include "contacts/searchdialog/search_result_fields.h"
#include "core/log/velmconsole.h"

#include <QPushButton>

namespace velmora::contacts {

SearchListStorage::SearchListStorage(Tfrm_suchen& dialog, NameQuestion askName)
    : QObject(&dialog), dialog_(dialog), askName_(std::move(askName)) {
  connect(&dialog_, &Tfrm_suchen::listRequested, this, &SearchListStorage::btn_listeClick);
  // The callback captures this and reads info_ when called, so it shows the list taken over by the
  // latest EditSelection.
  dialog_.returnToEditedList = [this] { TAdressliste::ShowAdressList(&info_); };
}

int SearchListStorage::btn_listeClick() {
  const bool editing = dialog_.inEditMode();
  try {
    dialog_.DoSearch();
    QString name = editing ? info_.AKTION_NAME : QString();
    int worker = editing ? info_.Mitarbeiter : -1;
    // Cancelling returns before the dialog is hidden, so it stays open and nothing is stored.
    if (!askName_ || !askName_(name, worker)) return -1;
    dialog_.hide();

    querybuilder::QueryBuilder& builder = *dialog_.builder();
    SetListResultFields(builder, registeredPersonFieldLabels());
    const querybuilder::GeneratedSql sql = builder.generate(querybuilder::ValueMode::Literals);
    core::ConsoleLog(sql.sql(), 1);

    TAktionInfo list;
    list.SelectText = sql.selectText();
    list.WhereText = sql.whereText();
    list.OrderText = sql.orderClause;
    list.SQL = sql.sqlLines();
    list.AKTION_NAME = name;
    list.Mitarbeiter = worker;
    // Counting swaps the result fields only for a moment; the builder still has the list's fields
    // afterwards.
    list.CNTSQL = CountSqlLines(builder);
    dialog_.SaveSearchState();

    TAdressliste lists;
    int id = -1;
    if (editing) {
      list.AKTION_ID = info_.AKTION_ID;
      list.FieldValues = info_.FieldValues;
      lists.UpdateAdressList(list);
      id = list.AKTION_ID;
    } else {
      id = lists.CreateAdressList(list);
      // A negative id becomes an exception, so a failed creation takes the same path as any other
      // error.
      if (id < 0) throw std::runtime_error("TAdressliste.CreateAdressList");
    }
    const std::unique_ptr<TAktionInfo> stored = lists.GetAdressListByID(id);
    dialog_.ResetListButton();
    // The list is shown as read back by its id; if that finds nothing, no window opens but the id
    // is still returned.
    if (stored) TAdressliste::ShowAdressList(stored.get());
    return id;
  } catch (const std::exception& e) {
    storeFailed(e);
    return -1;
  }
}

void SearchListStorage::storeFailed(const std::exception& e) {
  core::ConsoleLogException(e, QStringLiteral("Tfrm_suchen.btn_listeClick"));
  // The failure may have come after the dialog was hidden, so it is shown again before the error
  // is reported.
  dialog_.show();
  dialog_.moduleError(QStringLiteral("Adressliste erstellen"));
  dialog_.setListButtonEnabledAfterFailure(false);
}

void SearchListStorage::EditSelection(const TAktionInfo& keptCopy) {
  info_.Assign(keptCopy);
  info_.FieldValues = keptCopy.FieldValues;
  dialog_.EnterEditMode(info_.AKTION_NAME);
  try {
    dialog_.LoadSearchState();
  } catch (const std::exception& e) {
    // A state that cannot be loaded is only logged; the dialog still opens in edit mode.
    core::ConsoleLogException(e, QStringLiteral("Tfrm_suchen.LoadSearchState"));
  }
  dialog_.show();
  dialog_.ds_searchDataChange();
}

}  // namespace velmora::contacts
