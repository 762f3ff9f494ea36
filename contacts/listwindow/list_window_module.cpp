/*
 * Installs the runner that shows a list: it copies the caller's list data into a new controller,
 * executes it and returns its result. Services and controller are made at each call, so they
 * follow the options valid at that moment.
 */
#include "contacts/listwindow/list_window_module.h"

#include "contacts/addresslists/address_list_hooks.h"
#include "contacts/addresslists/aktion_info.h"
#include "contacts/listwindow/program_list_services.h"
#include "contacts/listwindow/vm_adress_list4.h"
#include "core/options/velm_options.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"

namespace velmora::contacts {

void registerListWindowModule() {
  setListWindowRunner([](TAktionInfo& info, bool& stillHoldsList) {
    const ListWindowServices services = programListWindowServices();
    TvmAdressList4 controller(services);
    // Negative ids become 0, the id of the current search result.
    controller.InfAktion.AKTION_ID = info.AKTION_ID < 0 ? 0 : info.AKTION_ID;
    controller.InfAktion.AKTION_NAME = info.AKTION_NAME;
    controller.InfAktion.SQL = info.SQL;
    controller.InfAktion.SelectText = info.SelectText;
    controller.InfAktion.WhereText = info.WhereText;
    controller.InfAktion.OrderText = info.OrderText;
    // The options belong to the main window's session; without a window the controller keeps its
    // own defaults.
    if (desk::Tfrm_kdr1* window = desk::MainWindow()) {
      controller.LoadMerkmale = window->session().options().AdrLstMerkmal;
      controller.BestFit = window->session().options().AdrLstBestFit;
    }
    const int result = controller.Execute();
    // Set after every run, whatever Execute returned.
    stillHoldsList = true;
    return result;
  });
}

}  // namespace velmora::contacts
