/*
 * Connects the main window to the appointment form. A helper object, created on first need and
 * kept as a child of the window, owns the contact and appointment management and builds the
 * context the form works with. The registration function installs that context as the source for
 * ShowAppointments, binds window commands to it and gives the contact form its follow-up action.
 * Session, data module and window are looked up when a command or callback runs, so registration
 * does not need them to exist yet.
 */
#include "contacts/appointmentform/appointment_form_module.h"

#include "contacts/appointmentform/appointment_form_opener.h"
#include "contacts/appointmentform/show_appointments.h"
#include "contacts/contactform/contacts_module.h"
#include "contacts/contactrows/contact_rows.h"
#include "contacts/contactrows/record_management.h"
#include "core/config/velm_xml.h"
#include "core/options/velm_options.h"
#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/users/velm_user.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "platform/ui/message_service.h"

#include <QApplication>
#include <QObject>
#include <QPointer>

#include <memory>

namespace velmora::contacts {

namespace {

database::TDATA* data() { return database::DATA(); }

// Gives -1 while there is no session, the same value Tfrm_termin::currentUser uses for that case.
int currentUser() {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  return session ? session->UserManager().User() : -1;
}

// The appointment services of one main window, kept as the window's child.
class AppointmentsOfWindow : public QObject {
 public:
  explicit AppointmentsOfWindow(desk::Tfrm_kdr1& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("AppointmentsOfWindow"));
  }

  // The context borrows its pointers: management_ belongs to this object and the options to the
  // window's session, so the context must not outlive the window. The members now,
  // exportToCalendar and closed stay unset here.
  AppointmentFormContext context() {
    AppointmentFormContext c;
    c.data = data();
    c.session = database::SYSTEMDATA();
    c.rights = window_.session().userRights();
    c.options = &window_.session().options();
    c.management = &management_;
    if (core::TvelmXML* configuration = core::GetXMLService())
      c.timeFormat = configuration->ReadValue(QStringLiteral("CFG:GUI"), QStringLiteral("timeformat"));
    // The events of "Termin" run through the script manager when one is installed.
    c.scriptEvent = [](const QString& object, const QString& event) {
      // A missing script manager counts as success, so the form does not log a failure for an
      // event that nobody handles.
      core::TvelmScripts* scripts = core::GetScriptsService();
      return scripts == nullptr || scripts->ExecuteEvent(object, event);
    };
    c.assistantSays = [](const QString& animation, const QString& text) {
      if (database::TDATA* d = data(); d && d->hooks.assistantSays) d->hooks.assistantSays(animation, text);
    };
    return c;
  }

  TvmAppointmentManagement& management() { return management_; }

 private:
  desk::Tfrm_kdr1& window_;
  // contacts_ is built from rows_ and management_ from contacts_. C++ initialises members in
  // declaration order, so these three must keep theirs.
  TContactRows rows_{{[]() -> dataset::Dataset* { return data() ? data()->KONTAKT : nullptr; },
                      [] { return currentUser(); },
                      [] {
                        if (database::TSYSTEMDATA* session = database::SYSTEMDATA()) session->RefreshDatabases();
                      }}};
  TvmContactManagement contacts_{rows_};
  // Data, user and options come through callbacks and are read at the time of the call, so a
  // changed option counts without rebuilding this object.
  TvmAppointmentManagement management_{
      {[] { return data(); }, [] { return currentUser(); }, [this] { return window_.session().options().AppProtocol; },
       [this] { return window_.session().options().AddBirthday; },
       [](const QString& question) { return ui::confirm(question); }},
      contacts_};
};

// The object name identifies the helper, so it must match the one set in the constructor. The
// object made with new is not leaked, because its constructor passes the window as QObject parent.
AppointmentsOfWindow& appointmentsOf(desk::Tfrm_kdr1& window) {
  if (auto* existing =
          window.findChild<AppointmentsOfWindow*>(QStringLiteral("AppointmentsOfWindow"), Qt::FindDirectChildrenOnly))
    return *existing;
  return *new AppointmentsOfWindow(window);
}

// The program's one main window.
desk::Tfrm_kdr1* mainWindow() {
  // Gives the first match, or null before the window is built.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<desk::Tfrm_kdr1*>(widget)) return window;
  return nullptr;
}

void showList(desk::Tfrm_kdr1&) { ShowAppointments(false, false, true, -1); }

// Reloads the current address's appointments before the form opens for a new one. With no address
// (id 0 or below) the reload is skipped, but the form is still called.
void showNew(desk::Tfrm_kdr1& window) {
  if (database::TDATA* d = data(); d && d->CurrentAdressId() > 0)
    appointmentsOf(window).management().RefreshAppointmentsOfAddress(d->CurrentAdressId());
  ShowAppointments(true, false, true, -1);
}

}  // namespace

TvmAppointmentManagement& appointmentManagementOf(desk::Tfrm_kdr1& window) {
  return appointmentsOf(window).management();
}

void registerAppointmentFormModule() {
  setAppointmentFormContextSource([] {
    // Without a main window the form still gets data and session. Its null rights then mean that
    // every right is granted, and its null management that LoadAppointments skips the reload.
    if (desk::Tfrm_kdr1* window = mainWindow()) return appointmentsOf(*window).context();
    AppointmentFormContext c;
    c.data = data();
    c.session = database::SYSTEMDATA();
    return c;
  });
  desk::registerMainWindowCommand(QStringLiteral("Neu1"), &showNew);
  desk::registerMainWindowCommand(QStringLiteral("Liste1"), &showList);
  desk::registerMainWindowCommand(QStringLiteral("btn_termin"), &showList);
  // The contact form's follow-up "Neuer Termin": a new appointment with the
  // person the contact was held with.
  setNewAppointmentAction([](int apId) { ShowAppointments(true, false, true, apId); });
}

}  // namespace velmora::contacts
