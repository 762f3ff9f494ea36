/*
 * Builds three side pages, sorts the tabs and wires the window's events to the pages. A change of
 * tab first runs the campaign rule and then loads the page now shown, while a request from the
 * telephony events opens a contact person for editing. The handlers outlive attachSidePages, so
 * they hold the pages and the card through QPointer and test them before use.
 */
#include "desk/sidepages/side_pages.h"

#include "database/datamodule/data_module.h"
#include "desk/addresscard/address_card.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/telephony_events.h"
#include "desk/sidepages/campaign_page.h"
#include "desk/sidepages/contact_person_page.h"
#include "desk/sidepages/data_field_page.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/wait_cursor.h"

#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace velmora::desk {

namespace {

// The pages by their component names; "TabSheet3" ("Beziehungen") comes
// from the relationships.
constexpr const char* kPageOrder[] = {"Page_Appointments", "tab_ansprechpartner", "TabSheet3",
                                      "tab_volltext",      "TabSheet1",           "tab_telefonaktion"};

}  // namespace

void orderSidePages(Tfrm_kdr1& window) {
  QTabWidget& pages = *window.favinfo;
  int place = 0;
  for (const char* name : kPageOrder) {
    QWidget* page = pages.findChild<QWidget*>(QLatin1String(name));
    const int index = page != nullptr ? pages.indexOf(page) : -1;
    // The place advances just for pages that were found, so a missing one leaves no gap: without
    // Page_Appointments and TabSheet3, tab_ansprechpartner lands at 0 and tab_volltext at 1.
    if (index < 0) continue;
    if (index != place) pages.tabBar()->moveTab(index, place);
    ++place;
  }
}

SidePages attachSidePages(Tfrm_kdr1& window, TAddressCard& card, database::TDATA& data, database::TSYSTEMDATA& session,
                          database::TSQLDatenfelder& dataFields) {
  SidePages pages;
  pages.contactPersons = new ContactPersonPage(window, card, data);
  pages.dataFields = new DataFieldPage(window, card, data, dataFields);
  pages.campaign = new CampaignPage(window, data, session);
  orderSidePages(window);
  QPointer<ContactPersonPage> contactPersons(pages.contactPersons);
  QPointer<DataFieldPage> values(pages.dataFields);
  QPointer<CampaignPage> campaign(pages.campaign);
  // The call window's request for the caller's contact person.
  window.telephonyEvents().editContactPerson = [contactPersons, &data](int apId) {
    // Active is tested before Locate, which moves the list to the person the edit then works on.
    // An unknown id gives false; true says that the edit was called, not that anything was saved.
    if (!contactPersons || !data.SQL_AP->Active() || !data.SQL_AP->Locate(QStringLiteral("AP_ID"), apId)) return false;
    contactPersons->btn_ap_editClick();
    return true;
  };
  QTabWidget* favinfo = window.favinfo;
  // The window's teardown removes its pages (a change of page) after the
  // card may have gone.
  QPointer<TAddressCard> shownCard(&card);
  // favinfoChange: the campaign rule first, then the page's own load.
  QObject::connect(favinfo, &QTabWidget::currentChanged, pages.campaign,
                   [favinfo, shownCard, contactPersons, values, campaign](int index) {
                     if (campaign) campaign->kdr_telaktionChange();
                     const QWidget* shown = favinfo->widget(index);
                     // The index is -1 once the last tab is gone, and widget then returns null.
                     if (shown == nullptr) return;
                     if (shown->objectName() == QLatin1String("tab_ansprechpartner") && contactPersons && shownCard) {
                       const ui::WaitCursor wait;
                       // The rows are loaded before the button rules look at them.
                       shownCard->SpeedLoad_APs(true);
                       contactPersons->ds_apDataChange();
                     } else if (values && shown == values->TabSheet1) {
                       values->postRefresh(-1, -1);
                     }
                   });
  return pages;
}

}  // namespace velmora::desk
