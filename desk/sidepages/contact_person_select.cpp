/*
 * Brings the contact-person tab to the front, then moves SQL_AP to the person. The tab changes
 * even when the data module is missing or the dataset is closed.
 */
#include "database/datamodule/data_module.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/sidepages/contact_person_page.h"
#include "platform/dataset/dataset.h"

#include <QTabWidget>

namespace velmora::desk {

void selectContactPerson(Tfrm_kdr1& window, int apId) {
  if (QWidget* page = window.findChild<QWidget*>(QStringLiteral("tab_ansprechpartner")))
    window.favinfo->setCurrentWidget(page);
  database::TDATA* data = database::DATA();
  if (data == nullptr || !data->SQL_AP->Active()) return;
  data->SQL_AP->Locate(QStringLiteral("AP_ID"), apId);
}

}  // namespace velmora::desk
