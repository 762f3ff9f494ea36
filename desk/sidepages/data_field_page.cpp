/*
 * Builds the data-field tab and runs its commands on the current row of VEIGENSCHAFT. Editing and
 * deleting both end in afterChange, which refreshes the card first and then queries this page's
 * values again. Other code reaches the page through a button hook in the data module, a notice
 * about added values and postRefresh. The hook and the notice capture this object, so they live
 * exactly as long as it does.
 */
#include "desk/sidepages/data_field_page.h"

#include "core/log/velmconsole.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/datamodule/data_module.h"
#include "desk/addresscard/address_card.h"
#include "desk/datafieldforms/frm_eigenschaft.h"
#include "desk/datafieldforms/value_entry_notice.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/masterdata/dataset_grid.h"
#include "desk/sidepages/page_commands.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

QString text(const char* caption) { return ui::translate(caption); }

}  // namespace

DataFieldPage::DataFieldPage(Tfrm_kdr1& window, TAddressCard& card, database::TDATA& data,
                             database::TSQLDatenfelder& sql)
    : QObject(&window), window_(window), card_(card), data_(data), sql_(sql) {
  setObjectName(QStringLiteral("DataFieldPage"));
  // Created without a parent; addTab below hands it to the tab widget.
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  auto* column = new QVBoxLayout(TabSheet1);
  InfoGrid = makeDatasetGrid(*data_.VEIGENSCHAFT, QStringLiteral("InfoGrid"),
                             {QStringLiteral("GRUPPE"), QStringLiteral("EIGENSCHAFT_NAME"), QStringLiteral("WERT")},
                             {text("Gruppe"), text("Information"), text("Info")});
  InfoGrid->setParent(TabSheet1);
  column->addWidget(InfoGrid, 1);
  auto* row = new QHBoxLayout;
  auto button = [&](const char* name, const char* caption) {
    auto* created = new QPushButton(text(caption), TabSheet1);
    created->setObjectName(QLatin1String(name));
    row->addWidget(created);
    addPageCommand(window_, created);
    return created;
  };
  btn_ki_add = button("btn_ki_add", "Hinzufügen...");
  btn_ki_edit = button("btn_ki_edit", "Ändern / Anzeigen...");
  btn_ki_del = button("btn_ki_del", "Löschen");
  btn_ki_delgrp = button("btn_ki_delgrp", "Gruppe löschen");
  row->addStretch();
  column->addLayout(row);
  window_.favinfo->addTab(TabSheet1, text("Datenfelder"));

  connect(btn_ki_add, &QPushButton::clicked, this, &DataFieldPage::btn_ki_addClick);
  connect(btn_ki_edit, &QPushButton::clicked, this, &DataFieldPage::btn_ki_editClick);
  connect(btn_ki_del, &QPushButton::clicked, this, &DataFieldPage::btn_ki_delClick);
  connect(btn_ki_delgrp, &QPushButton::clicked, this, &DataFieldPage::btn_ki_delgrpClick);
  connect(InfoGrid, &QAbstractItemView::doubleClicked, this, &DataFieldPage::btn_ki_editClick);
  // The module's rule for the buttons is this page's; "Hinzufügen..." does
  // not depend on the rows.
  data_.hooks.setDataFieldButtons = [this](bool) { ds_veigenschaftDataChange(); };
  // A newly added value brings this tab to the front.
  setAddressInfoAddedNotice([this] { window_.favinfo->setCurrentWidget(TabSheet1); });
  ds_veigenschaftDataChange();
}

// Hook and notice hold a pointer to this object. Left in place, they would call into a destroyed
// page.
DataFieldPage::~DataFieldPage() {
  setAddressInfoAddedNotice(nullptr);
  data_.hooks.setDataFieldButtons = nullptr;
}

bool DataFieldPage::hasRows() const { return data_.VEIGENSCHAFT->Active() && !data_.VEIGENSCHAFT->IsEmpty(); }

QString DataFieldPage::rowText(const char* field) const {
  return data_.VEIGENSCHAFT->fieldByName(QLatin1String(field)).asString();
}

// Adding is left out on purpose of the row rule: the first value has to be possible on an empty
// list.
void DataFieldPage::ds_veigenschaftDataChange() {
  const bool rows = hasRows();
  for (QPushButton* button : {btn_ki_edit, btn_ki_del, btn_ki_delgrp}) enablePageCommand(window_, button, rows);
}

// The data-field popup, 10 pixels right of and 32 below the button's corner.
void DataFieldPage::btn_ki_addClick() {
  QMenu* fields = window_.menu(QStringLiteral("pop_kdrinfo"));
  // A missing or empty popup is not shown, so the click has no effect.
  if (fields == nullptr || fields->isEmpty()) return;
  fields->popup(btn_ki_add->mapToGlobal(QPoint(10, 32)));
}

void DataFieldPage::btn_ki_editClick() {
  // A double click in the grid arrives here without the button, so its state is checked again.
  if (!btn_ki_edit->isEnabled() || !hasRows()) return;
  const int verbindungId = data_.VEIGENSCHAFT->fieldByName(QStringLiteral("VERBINDUNG_ID")).value().toInt();
  EditAdressInfo(data_, sql_, verbindungId, &window_);
  // Lets events already waiting, such as a refresh queued by postRefresh, run before the page is
  // loaded again.
  QCoreApplication::processEvents();
  afterChange();
}

void DataFieldPage::btn_ki_delClick() {
  if (!hasRows() || !ui::confirm(text("Möchten Sie diese Information löschen?"))) return;
  // DelDFValue receives property, value and group but no address; the address goes in through
  // RefID, which therefore has to be set first.
  sql_.RefID = data_.CurrentAdressId();
  sql_.DelDFValue(data_.VEIGENSCHAFT->fieldByName(QStringLiteral("EIGENSCHAFT_ID")).value().toInt(), rowText("WERT"),
                  rowText("GRUPPE"));
  afterChange();
}

void DataFieldPage::btn_ki_delgrpClick() {
  if (!hasRows()) return;
  const QString group = rowText("GRUPPE");
  // Rows without a group name stop here, before the question and before a deletion with an empty
  // name.
  if (group.isEmpty()) return;
  if (!ui::confirm(text("Möchten Sie alle Informationen der Gruppe \"%s\" für dieses Adressprofil löschen?")
                       .replace(QStringLiteral("%s"), group)))
    return;
  sql_.RefID = data_.CurrentAdressId();
  try {
    sql_.DelGroupValues(group);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.btn_ki_delgrpClick"));
  }
  // Reached after a logged failure too, so the page shows what the database holds by then.
  afterChange();
}

// The card shows the values again, and so does the page.
void DataFieldPage::afterChange() {
  card_.Ds_KdrDataChange();
  RefreshDataFieldPage(-1, -1);
}

// The first parameter is not used. An LParam of 1 also rebuilds the group tabs, if fillGroupTabs
// is set; afterChange passes -1 and leaves them alone.
void DataFieldPage::RefreshDataFieldPage(int, int LParam) {
  const ui::WaitCursor wait;
  dataset::Dataset& adresse = *data_.ADRESSE;
  // Without a current address the rows on display stay untouched and the group tabs are not
  // rebuilt either.
  if (!adresse.Active() || adresse.IsEmpty() || data_.CurrentAdressId() <= 0) return;
  data_.DoSql_VEigenschaft(data_.CurrentAdressId());
  if (LParam == 1 && fillGroupTabs) fillGroupTabs();
}

// Returns at once; the refresh runs from the event loop. With this object as the context, Qt drops
// the queued call if the page is destroyed first.
void DataFieldPage::postRefresh(int WParam, int LParam) {
  QMetaObject::invokeMethod(
      this, [this, WParam, LParam] { RefreshDataFieldPage(WParam, LParam); }, Qt::QueuedConnection);
}

}  // namespace velmora::desk
