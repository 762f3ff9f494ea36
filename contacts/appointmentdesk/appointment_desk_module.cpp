/*
 * Ties one appointment manager to a main window and connects it to everything that shows or
 * changes appointments. The manager and the page's services live in a child object of the window,
 * found again by its name. Signals link the manager with the page, while callbacks let the window,
 * the appointment form, the session and the data module ask for a refresh or a reminder. Some of
 * these callbacks are held outside the window, so they check that it still exists before they
 * touch it.
 */
#include "contacts/appointmentdesk/appointment_desk_module.h"

#include "contacts/appointmentdesk/engaging_desk_services.h"
#include "contacts/appointmentform/appointment_form_module.h"
#include "contacts/appointmentform/show_appointments.h"
#include "contacts/appointments/engaging_managing.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/users/velm_user.h"
#include "desk/mainwindow/appointment_page.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/window_attachments.h"

#include <QPointer>

namespace velmora::contacts {

namespace {

// The window's manager and the page's services over it, kept as the
// window's child so that they go with it.
class AppointmentDesk : public QObject {
 public:
  // The services keep a reference to the manager, so `manager` has to stay declared before
  // `services`: it is built first and destroyed last. The appointment management is fetched
  // through a function, at the time it is needed.
  explicit AppointmentDesk(desk::Tfrm_kdr1& window)
      : QObject(&window),
        manager(this),
        services(manager, [&window]() -> TvmAppointmentManagement& { return appointmentManagementOf(window); }) {
    // attachAppointmentDesk searches for this name, so the two strings must stay equal.
    setObjectName(QStringLiteral("AppointmentDesk"));
  }
  // Stops the refresh while the manager and the services are still whole.
  ~AppointmentDesk() override { manager.StopRefresh(); }

  TEngagingManaging manager;
  EngagingDeskServices services;
};

}  // namespace

// Can be called again for the same window: the second call returns the existing manager and
// connects nothing twice.
TEngagingManaging& attachAppointmentDesk(desk::Tfrm_kdr1& window) {
  if (auto* existing =
          window.findChild<AppointmentDesk*>(QStringLiteral("AppointmentDesk"), Qt::FindDirectChildrenOnly))
    return existing->manager;
  auto* desk = new AppointmentDesk(window);
  TEngagingManaging& manager = desk->manager;
  desk::AppointmentPage& page = window.appointmentPage();
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  // Without a session the manager keeps the user it was built with, and the session's connections
  // below are left out too.
  if (session != nullptr) manager.setUser(session->UserManager().User());
  manager.setListView(window.list_engaging);
  page.LoadSymbols();
  manager.setSymbolImages(&page.symbolImages());
  // The appointment form's own-kind buttons show the window's symbols.
  setAppointmentSymbolImages(&page.symbolImages());
  // The form only holds a pointer to the page's images, so it is taken back when the desk goes
  // with its window.
  QObject::connect(desk, &QObject::destroyed, [] { setAppointmentSymbolImages(nullptr); });
  QObject::connect(&manager, &TEngagingManaging::listChanged, &page, &desk::AppointmentPage::list_engagingChange);
  QObject::connect(&page, &desk::AppointmentPage::symbolsChanged, &manager, [&manager] { manager.Refresh(); });
  page.setServices(&desk->services);
  page.FillAppointmentUsers();

  // The desk is a child of the window, so a null `shown` also means that `desk` must not be used.
  // One check covers both pointers.
  QPointer<desk::Tfrm_kdr1> shown(&window);
  window.renewAppointments = [&manager] { manager.Refresh(); };
  window.showOverdueItems = [shown, desk] {
    if (!shown) return;
    desk->services.prepareToday();
    shown->appointmentPage().ShowOverdueItems();
  };
  // After the appointment form closed the list keeps its place.
  setAppointmentsChangedHandler([shown, desk] {
    if (!shown) return;
    // The position has to be noted before Refresh renews the rows.
    desk->manager.KeepPosition();
    desk->manager.Refresh();
  });
  // A change of user (the login loop applies the new one) shows the new
  // user's appointments and selects that user in the user box.
  if (session != nullptr)
    QObject::connect(&session->UserManager(), &database::TvelmUser::CurrentUserApplied, desk,
                     [desk, shown](int userId) {
                       if (!shown) return;
                       // The manager gets the new user first, so that the refresh at the end
                       // already reads that user's appointments.
                       desk->manager.setUser(userId);
                       shown->appointmentPage().FillAppointmentUsers();
                       desk->manager.Refresh();
                     });
  if (session != nullptr)
    session->setNewAppointmentEventHandler([shown] {
      if (shown) shown->appointmentPage().NewAppointmentEvent();
    });
  if (database::TDATA* data = database::DATA()) {
    data->hooks.refreshAppointmentList = [shown, desk] {
      if (shown) desk->manager.Refresh();
    };
    // Gives an empty condition once the window is gone.
    data->hooks.appointmentListWhere = [shown, desk] { return shown ? desk->manager.LastWhere() : QString(); };
  }
  return manager;
}

void registerAppointmentDeskModule() {
  desk::registerMainWindowAttachment([](desk::Tfrm_kdr1& window) { attachAppointmentDesk(window); });
}

}  // namespace velmora::contacts
