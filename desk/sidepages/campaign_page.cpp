/*
 * Lays out the campaign page around the window's existing combo box and keeps grid, buttons and
 * popup in step with SQL_AKTION_ADRESSE. A choice in the box opens or closes that dataset, and its
 * reset and rowsRemoved signals switch the buttons. The row actions read ADRESS_ID from the
 * dataset's current row, which follows the grid's selection, and hand it to the data module. Index
 * 0 of the box stands for no campaign, so the popup takes an index above 0 as a chosen one.
 */
#include "desk/sidepages/campaign_page.h"

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/telephony_events.h"
#include "desk/masterdata/dataset_grid.h"
#include "desk/sidepages/page_commands.h"
#include "desk/telephony/tapi_services.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

QString text(const char* caption) { return ui::translate(caption); }

constexpr const char* kCampaignEntries[] = {"ZurAdressegehen1", "AdresseausTelefonaktionlschen1"};

}  // namespace

// The window is the QObject parent and deletes this object. The box is also held in a QPointer,
// which turns null once the box is destroyed, so late calls can notice that it is gone.
CampaignPage::CampaignPage(Tfrm_kdr1& window, database::TDATA& data, database::TSYSTEMDATA& session)
    : QObject(&window), window_(window), data_(data), session_(session), campaignBox_(window.kdr_telaktion) {
  setObjectName(QStringLiteral("CampaignPage"));
  QWidget* page = window_.kdr_telaktion->parentWidget();
  auto* column = new QVBoxLayout(page);
  column->addWidget(window_.kdr_telaktion);
  // Fields and captions pair up by position: a field added to the first list needs its caption at
  // the same place in the second.
  DBGrid3 = makeDatasetGrid(*data_.SQL_AKTION_ADRESSE, QStringLiteral("DBGrid3"),
                            {QStringLiteral("NameBez"), QStringLiteral("TELEFON"), QStringLiteral("TELEFAX"),
                             QStringLiteral("ORT"), QStringLiteral("EMAIL")},
                            {text("Name/Firma"), text("Telefon"), text("Telefax"), text("Ort"), text("eMail")});
  // The grid comes without a parent; from here on the page widget owns it.
  DBGrid3->setParent(page);
  column->addWidget(DBGrid3, 1);
  auto* row = new QHBoxLayout;
  auto button = [&](const char* name, const char* caption) {
    auto* created = new QPushButton(text(caption), page);
    created->setObjectName(QLatin1String(name));
    row->addWidget(created);
    addPageCommand(window_, created);
    return created;
  };
  ta_edit = button("ta_edit", "Ändern / Anzeigen...");
  ta_del = button("ta_del", "Aus Aktion löschen");
  ta_options = button("ta_options", "Einstellung...");
  row->addStretch();
  column->addLayout(row);

  popAktion = new QMenu(&window_);
  popAktion->setObjectName(QStringLiteral("popAktion"));
  // The object names matter: popAktionPopup and enableCallEntries find the actions again through
  // window_.action by these names.
  auto entry = [this](const char* name, const char* caption) {
    QAction* created = popAktion->addAction(text(caption));
    created->setObjectName(QLatin1String(name));
    addPageCommand(window_, created);
    return created;
  };
  connect(entry("ZurAdressegehen1", "Zur Adresse gehen..."), &QAction::triggered, this, &CampaignPage::ta_editClick);
  connect(entry("AdresseausTelefonaktionlschen1", "Adresse aus Telefonaktion löschen"), &QAction::triggered, this,
          &CampaignPage::AdresseausTelefonaktionlschen1Click);
  popAktion->addSeparator();
  connect(entry("AnrufenaufFestnetz1", "Anrufen auf Festnetz"), &QAction::triggered, this,
          &CampaignPage::AnrufenaufFestnetz1Click);
  connect(entry("AnrufenaufHandy1", "Anrufen auf Handy"), &QAction::triggered, this,
          &CampaignPage::AnrufenaufHandy1Click);
  enableCallEntries(false);
  connect(popAktion, &QMenu::aboutToShow, this, &CampaignPage::popAktionPopup);
  DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports this point in viewport coordinates, hence the mapping through viewport()
  // and not through the grid itself.
  connect(DBGrid3, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popAktion->popup(DBGrid3->viewport()->mapToGlobal(at)); });

  // activated comes from a user's choice and not from setCurrentIndex, so refilling the box does
  // not open a campaign.
  connect(window_.kdr_telaktion, &QComboBox::activated, this, &CampaignPage::kdr_telaktionChange);
  window_.kdr_telaktion->installEventFilter(this);
  connect(ta_edit, &QPushButton::clicked, this, &CampaignPage::ta_editClick);
  connect(DBGrid3, &QAbstractItemView::doubleClicked, this, &CampaignPage::ta_editClick);
  connect(ta_del, &QPushButton::clicked, this, &CampaignPage::AdresseausTelefonaktionlschen1Click);
  connect(data_.SQL_AKTION_ADRESSE, &dataset::Dataset::reset, this, &CampaignPage::ds_aktionDataChange);
  connect(data_.SQL_AKTION_ADRESSE, &dataset::Dataset::rowsRemoved, this, &CampaignPage::ds_aktionDataChange);
  kdr_telaktionDropDown();
  ds_aktionDataChange();
}

// The box opens by mouse or keyboard: it is filled first.
bool CampaignPage::eventFilter(QObject* watched, QEvent* event) {
  // The kind first: a box being destroyed gets other events only.
  const bool opening = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress;
  // The refill runs before the box handles the press, and the base class then lets the event
  // through, so the list that drops down is already the new one.
  if (opening && campaignBox_ != nullptr && watched == campaignBox_.data() && campaignBox_->isEnabled())
    kdr_telaktionDropDown();
  return QObject::eventFilter(watched, event);
}

bool CampaignPage::hasRows() const {
  return data_.SQL_AKTION_ADRESSE->Active() && !data_.SQL_AKTION_ADRESSE->IsEmpty();
}

// Needs a current row, so callers check hasRows() first. A value that is no number comes back as
// 0.
int CampaignPage::rowAddressId() const {
  return data_.SQL_AKTION_ADRESSE->fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();
}

void CampaignPage::kdr_telaktionDropDown() {
  QComboBox& box = *window_.kdr_telaktion;
  // Read before clear(), which would lose the choice.
  const QVariant chosen = box.currentData();
  // clear() and addItem() move the current index; with signals blocked, listeners do not take that
  // for a new choice.
  const QSignalBlocker quiet(box);
  box.clear();
  box.addItem(text("keine Telefonaktion aktiv"), -1);
  for (const database::InfListItem& campaign : session_.GetTelefonaktionen(window_.onlyOwnCampaigns()))
    box.addItem(campaign.text, campaign.info.Id);
  // With 7 chosen and the entries now holding -1, 4 and 7, findData gives 2 and the choice stays.
  // If 7 is gone it gives -1 and the box falls back to entry 0. A box without a current item has
  // no valid data and starts at 0 too.
  const int index = chosen.isValid() ? box.findData(chosen) : 0;
  box.setCurrentIndex(index < 0 ? 0 : index);
}

void CampaignPage::kdr_telaktionChange() {
  // The window's teardown removes its pages, the box among them.
  if (campaignBox_ == nullptr) return;
  QComboBox& box = *campaignBox_;
  try {
    if (box.currentIndex() > 0)
      data_.OpenTelefonaktion(box.currentData().toInt(), window_.onlyOwnCampaigns());
    else if (data_.SQL_AKTION_ADRESSE->Active())
      data_.CloseTelefonaktion();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.kdr_telaktionChange"));
  }
  // Runs after a failed open as well: the buttons go by what the dataset holds, not by what the
  // box shows.
  ds_aktionDataChange();
}

void CampaignPage::ds_aktionDataChange() {
  const bool rows = hasRows();
  for (QPushButton* button : {ta_edit, ta_del, ta_options}) enablePageCommand(window_, button, rows);
}

void CampaignPage::popAktionPopup() {
  // Decided by the box and not by the rows: for a chosen campaign without addresses the entries
  // stay enabled, and their handlers deal with the missing row.
  const bool chosen = window_.kdr_telaktion->currentIndex() > 0;
  for (const char* name : kCampaignEntries) enablePageCommand(window_, window_.action(QLatin1String(name)), chosen);
  enableCallEntries(chosen);
}

// The calls need the telephony service and the card's call command.
void CampaignPage::enableCallEntries(bool chosen) {
  const bool calls = chosen && ActiveTapiServices() != nullptr && window_.telephonyEvents().dialCardField;
  for (const char* name : {"AnrufenaufFestnetz1", "AnrufenaufHandy1"})
    enablePageCommand(window_, window_.action(QLatin1String(name)), calls);
}

// Moves the card to the row's address and calls it there; an address
// without that number says so instead of dialling nothing.
void CampaignPage::callRow(const QString& field) {
  if (!hasRows()) return;
  const TelephonyEvents& telephony = window_.telephonyEvents();
  // dialCardField takes a field name but no address, so the card has to stand on the row's address
  // first. If it cannot be moved there, nothing is dialled.
  if (!telephony.dialCardField || !data_.GotoAdresse(rowAddressId())) return;
  // The check is optional: when cardCanDial is not set, the call goes straight to dialCardField.
  // It comes after GotoAdresse because it asks about the card's current address.
  if (telephony.cardCanDial && !telephony.cardCanDial(field)) {
    ui::showMessage(field == QLatin1String("HANDY") ? text("Für diese Adresse ist keine Handynummer hinterlegt.")
                                                    : text("Für diese Adresse ist keine Telefonnummer hinterlegt."));
    return;
  }
  telephony.dialCardField(field);
}

void CampaignPage::AnrufenaufFestnetz1Click() { callRow(QStringLiteral("TELEFON")); }

void CampaignPage::AnrufenaufHandy1Click() { callRow(QStringLiteral("HANDY")); }

void CampaignPage::ta_editClick() {
  if (!hasRows()) return;
  const ui::WaitCursor wait;
  data_.GotoAdresse(rowAddressId());
}

void CampaignPage::AdresseausTelefonaktionlschen1Click() {
  if (!hasRows()) {
    ui::showMessage(text("keine Telefonaktion aktiv"));
    return;
  }
  try {
    // Read before Next() moves the current row away from the address to release.
    const int adressId = rowAddressId();
    // The list stays on the row after the released one.
    int next = -1;
    // RecNo counts from 1. On row 2 of 3 the id of row 3 becomes next; on row 3 of 3 there is no
    // following row and next stays -1.
    if (data_.SQL_AKTION_ADRESSE->RecNo() < data_.SQL_AKTION_ADRESSE->RecordCount()) {
      data_.SQL_AKTION_ADRESSE->Next();
      next = rowAddressId();
    }
    data_.ReleaseFromTelefonaktion(adressId, next);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.AdresseausTelefonaktionlschen1Click"));
  }
  ds_aktionDataChange();
}

}  // namespace velmora::desk
