/*
 * Connects the rights editor to the session and to the users form. The registered function looks
 * up the current session, ShowUserRightsEditor builds the dialog on the stack, and
 * prepareUserRightsEditor fills it before exec() runs.
 */
#include "desk/userrights/user_rights_module.h"

#include "core/log/velmconsole.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/session/system_data.h"
#include "database/strings/strings_data.h"
#include "desk/userrights/qv_userrights.h"
#include "desk/users/user_rights_editor.h"
#include "platform/ui/translate.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

namespace velmora::desk {

void prepareUserRightsEditor(Tqv_userrights& Form, database::TSYSTEMDATA& Session, int UserId,
                             const QString& UserName) {
  Form.MITARBEITER_ID = UserId;
  // The lambda keeps a reference to the session, so the session must outlive the form.
  const auto work = [&Session] { return Session.IBOTransaction(); };
  Form.vmStringsData1->setTransactionSource(work);
  Form.info1->setText(ui::translate("Rechte für ") + UserName);
  Form.info2->setText(ui::translate("Gruppen für ") + UserName);
  database::TSQLDatenfelder dataFields(work, Session.ownerSubSystem().InternalOptions().StdLangCollate);
  const std::optional<QStringList> groups = dataFields.GetGroupNames();
  // No value means no groups: the tab is disabled and SHAllGroup is set to an empty list.
  Form.PageControl1->setTabEnabled(Form.PageControl1->indexOf(Form.TabSheet2), groups.has_value());
  Form.SHAllGroup.StrHolder = groups.value_or(QStringList());
  // Comes last because it loads from the user id, the transaction source and SHAllGroup set above.
  Form.LoadUserRights();
}

bool ShowUserRightsEditor(database::TSYSTEMDATA& Session, int UserId, const QString& UserName, QWidget* Parent) {
  Tqv_userrights form(Parent != nullptr ? Parent : QApplication::activeWindow());
  prepareUserRightsEditor(form, Session, UserId, UserName);
  return form.exec() == QDialog::Accepted;
}

void registerUserRightsModule() {
  setUserRightsEditor([](int userId, const QString& userName) {
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    if (session == nullptr) {
      // Without a session the caller gets false, the same answer as for a cancelled dialog.
      core::ConsoleLog(QStringLiteral("EditUserRights: ohne Sitzung keine Rechte."), 1);
      return false;
    }
    return ShowUserRightsEditor(*session, userId, userName);
  });
}

}  // namespace velmora::desk
