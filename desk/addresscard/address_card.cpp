#include "desk/addresscard/address_card.h"

#include "core/controls/band_bar.h"
#include "core/controls/df_frame.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/storedproc/partner.h"
#include "database/strings/lookup_lists.h"
#include "desk/addresscard/contact_person_columns.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/entryframes/frame_private_person.h"
#include "desk/helpers/bubble_helpers.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/telephony_events.h"
#include "desk/telephony/tapi_services.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/row_position.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_combo_box.h"
#include "platform/ui/wait_cursor.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>

namespace velmora::desk {

namespace {

using dataset::DatasetState;

template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QLineEdit* displayTwin(QWidget* parent, const char* name) {
  auto* twin = named(new QLineEdit(parent), name);
  twin->setReadOnly(true);
  return twin;
}

}  // namespace

TAddressCard::TAddressCard(database::TDATA& addressData, database::TSYSTEMDATA& session, core::TvelmOptions& options,
                           QWidget* parent)
    : QWidget(parent), data_(addressData), session_(session), options_(options) {
  setObjectName(QStringLiteral("AddressCard"));
  Ds_Kdr = named(new dataset::DataSource(addressData.ADRESSE, this), "Ds_Kdr");
  Ds_Kdr->setAutoEdit(false);
  bubble = [](QWidget* at, const QString& title, const QString& text) {
    if (at) ShowBubbleAtControl(*at, title, text);
  };
  saving_ = std::make_unique<AddressSaveSequence>(*this, addressData, session, options);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  buildHead();
  column->addWidget(Panel_ADR_Main);

  ScrollBox1 = named(new QScrollArea(this), "ScrollBox1");
  ScrollBox1->setWidgetResizable(true);
  CoolBar1 = new core::TBandBar;
  addressFrame = new core::Tdf_frame(CoolBar1);
  Frame_Corp1 = new TFrame_Corp(options, addressFrame);
  Frame_PrivatePerson1 = new TFrame_PrivatePerson(options, addressFrame);
  addressFrame->setFrames(Frame_Corp1, Frame_PrivatePerson1);
  for (AddressEntryFrame* frame :
       {static_cast<AddressEntryFrame*>(Frame_Corp1), static_cast<AddressEntryFrame*>(Frame_PrivatePerson1)}) {
    frame->setDataSource(Ds_Kdr);
    frame->setBubble([this](QWidget* at, const QString& title, const QString& text) { showBubble(at, title, text); });
    connect(frame, &AddressEntryFrame::FrameDblClick, this, [this] {
      if (window_) window_->move_left_panelDblClick();
    });
  }
  addressFrame->installEventFilter(this);
  CoolBar1->addBand(addressFrame, 0);
  ScrollBox1->setWidget(CoolBar1);
  column->addWidget(ScrollBox1, 1);
  buildBottom();
  column->addWidget(Panel_ADR_Bottom);
  buildContactGrid();

  waitTimer_ = new QTimer(this);
  waitTimer_->setInterval(500);
  connect(waitTimer_, &QTimer::timeout, this, [this] {
    if (!window_) return;
    window_->setWindowTitle(QStringLiteral("Warte auf %1 laufende Hintergrundprozesse ...").arg(runningWorkers_));
    window_->close();
  });

  relationTimer_ = new QTimer(this);
  relationTimer_->setSingleShot(true);
  relationTimer_->setInterval(1000);
  connect(relationTimer_, &QTimer::timeout, this, [this] {
    if (relationTimerTick) relationTimerTick();
  });

  connect(Ds_Kdr, &dataset::DataSource::refreshControls, this, &TAddressCard::Ds_KdrDataChange);
  data_.hooks.reloadAddressTypes = [this] { RefreshLookupLists(); };
  RefreshLookupLists();
  checkType(0);
  SetReadOnlyMode();
}

TAddressCard::~TAddressCard() {
  data_.hooks.reloadAddressTypes = nullptr;
  if (window_) window_->setAddressCard(nullptr);
}

void TAddressCard::buildHead() {
  Panel_ADR_Main = named(new QWidget(this), "Panel_ADR_Main");
  auto* grid = new QGridLayout(Panel_ADR_Main);
  grid->setContentsMargins(4, 4, 4, 4);
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(new QLabel(QStringLiteral("Einzelperson:"), Panel_ADR_Main));
  rdn_corp = named(new QRadioButton(QStringLiteral("Firma"), Panel_ADR_Main), "rdn_corp");
  rdn_mr = named(new QRadioButton(QStringLiteral("Herr"), Panel_ADR_Main), "rdn_mr");
  rdn_mrs = named(new QRadioButton(QStringLiteral("Frau"), Panel_ADR_Main), "rdn_mrs");
  auto* group = new QButtonGroup(Panel_ADR_Main);
  for (QRadioButton* radio : {rdn_corp, rdn_mr, rdn_mrs}) {
    group->addButton(radio);
    kinds->addWidget(radio);
    connect(radio, &QRadioButton::clicked, this, &TAddressCard::typeClicked);
  }
  kinds->addStretch();
  grid->addLayout(kinds, 0, 0, 1, 4);

  DBText4 = named(new QLabel(Panel_ADR_Main), "DBText4");
  QFont titleFont = DBText4->font();
  titleFont.setBold(true);
  titleFont.setPointSize(titleFont.pointSize() + 2);
  DBText4->setFont(titleFont);
  grid->addWidget(DBText4, 1, 0, 1, 4);

  auto* adrart = new dataset::DBComboBox(Panel_ADR_Main);
  adrart->setDataSource(Ds_Kdr);
  adrart->setDataField(QStringLiteral("ADRART"));
  kdr_adrart = named(static_cast<QComboBox*>(adrart), "kdr_adrart");
  kdr_adrart2 = displayTwin(Panel_ADR_Main, "kdr_adrart2");
  kdr_worker = named(new QComboBox(Panel_ADR_Main), "kdr_worker");
  kdr_worker2 = displayTwin(Panel_ADR_Main, "kdr_worker2");
  kdrForecast = named(new QComboBox(Panel_ADR_Main), "kdrForecast");
  kdrForecast->addItems({QStringLiteral("Ja"), QStringLiteral("Nein")});
  connect(kdrForecast, &QComboBox::activated, this, [this](int index) {
    if (!isBrowsing()) data_.ADRESSE->fieldByName(QStringLiteral("FORECAST")).setValue(index);
  });
  grid->addWidget(new QLabel(QStringLiteral("Adressart"), Panel_ADR_Main), 2, 0);
  grid->addWidget(kdr_adrart, 2, 1);
  grid->addWidget(kdr_adrart2, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Betreuer"), Panel_ADR_Main), 2, 2);
  grid->addWidget(kdr_worker, 2, 3);
  grid->addWidget(kdr_worker2, 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("Umsatzplannung"), Panel_ADR_Main), 3, 0);
  grid->addWidget(kdrForecast, 3, 1);
  sofortinfo = named(new QProgressBar(Panel_ADR_Main), "sofortinfo");
  sofortinfo->setRange(0, 50);
  sofortinfo->setValue(0);
  sofortinfo->setTextVisible(false);
  grid->addWidget(new QLabel(QStringLiteral("Beziehungsgrad"), Panel_ADR_Main), 3, 2);
  grid->addWidget(sofortinfo, 3, 3);
}

void TAddressCard::StartRelationValueTimer() {
  sofortinfo->setValue(0);
  relationTimer_->start();
}

void TAddressCard::buildBottom() {
  Panel_ADR_Bottom = named(new QWidget(this), "Panel_ADR_Bottom");
  auto* row = new QHBoxLayout(Panel_ADR_Bottom);
  row->setContentsMargins(4, 2, 4, 2);
  kdr_erfassdatum = named(new QLabel(Panel_ADR_Bottom), "kdr_erfassdatum");
  kdr_update = named(new QLabel(Panel_ADR_Bottom), "kdr_update");
  DBText1 = named(new QLabel(Panel_ADR_Bottom), "DBText1");
  row->addWidget(kdr_erfassdatum);
  row->addWidget(kdr_update);
  row->addStretch();
  row->addWidget(DBText1);
}

void TAddressCard::buildContactGrid() {
  cxGrid1DBTableView1 = named(new QTableView, "cxGrid1DBTableView1");
  apModel_ = new dataset::DatasetModel(data_.SQL_AP, this);
  showContactPersonColumns(*cxGrid1DBTableView1, *apModel_);
}

void TAddressCard::attachTo(Tfrm_kdr1& window) {
  window_ = &window;
  if (auto* left = qobject_cast<QBoxLayout*>(window.move_left_panel->layout()))
    left->insertWidget(std::max(left->count() - 1, 0), this, 1);
  if (QWidget* page = window.findChild<QWidget*>(QStringLiteral("tab_ansprechpartner"))) {
    auto* layout = qobject_cast<QBoxLayout*>(page->layout());
    if (!layout) {
      layout = new QVBoxLayout(page);
      if (window.ap_sort) layout->addWidget(window.ap_sort);
    }
    layout->addWidget(cxGrid1DBTableView1, 1);
  }
  attachAddressTypesMenu(window.menu(QStringLiteral("pop_adrartdropdown")));
  window.installEventFilter(this);
  attachTelephony(window);
  window.setAddressCard(this);
  SetRefreshActive(true);
}

// The window's call commands and the call window's "new address" work
// through the card; the call buttons follow the telephony service at every
// change of the current address.
void TAddressCard::attachTelephony(Tfrm_kdr1& window) {
  TelephonyEvents& telephony = window.telephonyEvents();
  telephony.dialCardField = [this](const QString& field) { dialField(field); };
  telephony.cardCanDial = [this](const QString& field) { return currentEntryFrame()->canCall(field); };
  telephony.setNewAddressPhone = [this](const QString& number) {
    if (data_.ADRESSE->State() == dataset::DatasetState::dsInsert)
      data_.ADRESSE->fieldByName(QStringLiteral("TELEFON")).setValue(number);
  };
  connect(&window, &Tfrm_kdr1::addressDataChanged, this, &TAddressCard::updateCallButtons);
  updateCallButtons();
}

void TAddressCard::updateCallButtons() {
  std::function<void(const QString&)> dial;
  if (ActiveTapiServices() != nullptr) {
    dial = [](const QString& number) {
      if (TTapiServices* tapi = ActiveTapiServices()) tapi->Dial(number);
    };
  }
  Frame_Corp1->setDial(dial);
  Frame_PrivatePerson1->setDial(dial);
}

AddressEntryFrame* TAddressCard::currentEntryFrame() const {
  return IsCompany() ? static_cast<AddressEntryFrame*>(Frame_Corp1) : Frame_PrivatePerson1;
}

void TAddressCard::dialField(const QString& field) {
  AddressEntryFrame* frame = currentEntryFrame();
  if (field == QLatin1String("HANDY"))
    frame->call_handyClick();
  else
    frame->callphoneClick();
}

void TAddressCard::attachAddressTypesMenu(QMenu* types) {
  if (types == nullptr) return;
  // The type list's own menu ("Adressarten bearbeiten..."), also over the
  // text field of an editable list, which would show its editing menu.
  QWidget* target = kdr_adrart->lineEdit() ? static_cast<QWidget*>(kdr_adrart->lineEdit()) : kdr_adrart;
  target->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(target, &QWidget::customContextMenuRequested, this,
          [types, target](const QPoint& at) { types->popup(target->mapToGlobal(at)); });
}

// ---- refresh -------------------------------------------------------------------

void TAddressCard::SetRefreshActive(bool active) {
  refreshActive_ = active;
  if (active) Ds_KdrDataChange();
}

void TAddressCard::refreshPagesOnly() {
  scope_ = Scope::Pages;
  SetRefreshActive(true);
  scope_ = Scope::Full;
}

void TAddressCard::Ds_KdrDataChange() {
  if (!refreshActive_) return;
  core::ConsoleLog(QStringLiteral("Ds_KdrDataChange: refreshing"), 5);
  if (window_) window_->AddressDataChanged();
  if (!isBrowsing()) return;
  if (scope_ != Scope::Pages) {
    showHead();
    StartRelationValueTimer();
  }
  showDates();
  if (scope_ != Scope::Head && IsCompany()) SpeedLoad_APs(true);
  if (addressShown) addressShown();
}

void TAddressCard::showHead() {
  dataset::Dataset& adresse = *data_.ADRESSE;
  const bool rows = adresse.Active() && !adresse.IsEmpty();
  auto value = [&](const char* name) { return rows ? adresse.fieldByName(QLatin1String(name)).value() : db::Value(); };
  showUser(rows ? value("SERVICENUMMER").toInt() : -1);
  const int industry = rows && !value("BRANCHE").isNull() ? value("BRANCHE").toInt() : -1;
  Frame_Corp1->selectIndustry(industry);
  Frame_PrivatePerson1->selectIndustry(industry);
  const int typ = rows ? value("TYP").toInt() : 0;
  if (typ >= 0 && typ <= 2) {
    checkType(typ);
  } else {
    rdn_corp->setChecked(true);
  }
  kdr_adrart2->setText(rows ? value("ADRART").toString() : QString());
  kdrForecast->setCurrentIndex(rows && value("FORECAST").toInt() == 1 ? 1 : 0);
  DBText4->setText(rows ? value("InfoAdrBezeichnung").toString() : QString());
  // The own contact person is the shown address's: a company's is taken
  // when its contact persons are loaded, and it shows no personal data (a
  // change to a private person must not take over another address's).
  state_.ownContactPerson = -1;
  if (IsPrivatePerson())
    showPersonFromOwnRow();
  else
    Frame_PrivatePerson1->showPersonalData(QString(), QString(), false, QDate());
}

void TAddressCard::showPersonFromOwnRow() {
  const int apId = data_.GetFirstApId(data_.CurrentAdressId());
  state_.ownContactPerson = apId;
  const auto partner = apId >= 0 ? data_.GetPartner(apId) : nullptr;
  if (!partner) {
    Frame_PrivatePerson1->showPersonalData(QString(), QString(), false, QDate());
    return;
  }
  Frame_PrivatePerson1->showPersonalData(partner->titel, partner->position, partner->usebirthday, partner->birthday);
}

void TAddressCard::showDates() {
  dataset::Dataset& adresse = *data_.ADRESSE;
  const bool rows = adresse.Active() && !adresse.IsEmpty();
  auto text = [&](const char* name) { return rows ? adresse.fieldByName(QLatin1String(name)).asString() : QString(); };
  kdr_erfassdatum->setText(QStringLiteral("Erstellt am ") + text("DATUM"));
  kdr_update->setText(QStringLiteral("Geändert am ") + text("UPDATED"));
  DBText1->setText(text("TxtSperre"));
}

void TAddressCard::SpeedLoad_APs(bool load) {
  ui::WaitCursor wait;
  try {
    const int adressId = data_.CurrentAdressId();
    if (!load || adressId <= 0) return;
    // In the order of the window's sort box: "Priorität", "Nachname", "Position".
    const int order = window_ != nullptr && window_->ap_sort != nullptr ? window_->ap_sort->currentIndex() : 0;
    const QString orderBy = order == 1   ? QStringLiteral("NACHNAME")
                            : order == 2 ? QStringLiteral("POSI")
                                         : QStringLiteral("PRIOR");
    auto loadList = [&] {
      data_.DoSQL_AP(adressId, orderBy);
      state_.ownContactPerson =
          data_.SQL_AP->IsEmpty() ? -1 : data_.SQL_AP->fieldByName(QStringLiteral("AP_ID")).value().toInt();
    };
    loadList();
    if (!IsPrivatePerson()) return;
    data_.SQL_AP->FetchAll();
    if (data_.SQL_AP->RecordCount() == 1) return;
    // A private person has exactly its own row: replace none or the rows
    // it kept from being a company.
    data_.In_Ap(*saving_->partnerFromCard());
    loadList();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tfrm_kdr1.SpeedLoad_APs "));
  }
}

// ---- modes ---------------------------------------------------------------------

void TAddressCard::setInputControls(bool input) {
  for (QWidget* w : {static_cast<QWidget*>(rdn_corp), static_cast<QWidget*>(rdn_mr), static_cast<QWidget*>(rdn_mrs),
                     static_cast<QWidget*>(kdrForecast)})
    w->setEnabled(input);
  kdr_adrart->setVisible(input);
  kdr_adrart2->setVisible(!input);
  kdr_worker->setVisible(input);
  kdr_worker2->setVisible(!input);
  Frame_Corp1->setInputMode(input);
  Frame_PrivatePerson1->setInputMode(input);
  cxGrid1DBTableView1->setEnabled(!input);
}

void TAddressCard::SetInputMode() { setInputControls(true); }

void TAddressCard::SetReadOnlyMode() {
  setInputControls(false);
  if (isBrowsing()) {
    showHead();
    showDates();
  }
}

bool TAddressCard::IsPrivatePerson() const { return rdn_mr->isChecked() || rdn_mrs->isChecked(); }
bool TAddressCard::IsCompany() const { return rdn_corp->isChecked(); }

int TAddressCard::checkedType() const {
  if (rdn_corp->isChecked()) return 0;
  if (rdn_mr->isChecked()) return 1;
  if (rdn_mrs->isChecked()) return 2;
  return -1;
}

void TAddressCard::checkType(int typ) {
  QRadioButton* radios[] = {rdn_corp, rdn_mr, rdn_mrs};
  if (typ < 0 || typ > 2) {
    rdn_corp->group()->setExclusive(false);
    for (QRadioButton* radio : radios) radio->setChecked(false);
    rdn_corp->group()->setExclusive(true);
    return;
  }
  radios[typ]->setChecked(true);
  typeClicked();
}

void TAddressCard::typeClicked() {
  AddressEntryFrame* frame = IsPrivatePerson() ? static_cast<AddressEntryFrame*>(Frame_PrivatePerson1)
                                               : static_cast<AddressEntryFrame*>(Frame_Corp1);
  if (IsPrivatePerson())
    addressFrame->ShowPrivatePerson();
  else
    addressFrame->ShowCompany();
  // The address band is as wide as the card's band bar gives it.
  frame->ArrangeControls(
      std::max(addressFrame->width() > 0 ? addressFrame->width() : ScrollBox1->viewport()->width(), 360));
  if (!window_) return;
  const int page = window_->favinfo->indexOf(window_->findChild<QWidget*>(QStringLiteral("tab_ansprechpartner")));
  if (page >= 0) window_->favinfo->setTabVisible(page, IsCompany());
}

// ---- lookup lists ----------------------------------------------------------------

void TAddressCard::RefreshLookupLists() {
  const QString chosenType = kdr_adrart->currentText();
  kdr_adrart->clear();
  dataset::Dataset& types = *data_.DB_ADRART;
  if (types.Active()) {
    for (types.First(); !types.Eof(); types.Next())
      kdr_adrart->addItem(types.fieldByName(QStringLiteral("ADRARTBEZ")).asString(),
                          types.fieldByName(QStringLiteral("ADRART_ID")).value().toInt());
  }
  if (!isBrowsing()) {
    kdr_adrart->setCurrentText(chosenType);
    state_.addressTypesReloaded = true;
  }

  const int chosenWorker = chosenUser();
  kdr_worker->clear();
  if (session_.IBOSysTransaction()) {
    for (const auto& item : database::GetWorkerList(*session_.IBOSysTransaction()))
      kdr_worker->addItem(item.text, item.info.Id);
  }
  showUser(chosenWorker);

  QList<QPair<int, QString>> industries;
  dataset::Dataset* branche = session_.BRANCHE;
  if (branche && branche->Active()) {
    for (branche->First(); !branche->Eof(); branche->Next())
      industries.append({branche->fieldByName(QStringLiteral("BRANCHE_ID")).value().toInt(),
                         branche->fieldByName(QStringLiteral("BRANCHE")).asString()});
  }
  Frame_Corp1->setIndustries(industries);
  Frame_PrivatePerson1->setIndustries(industries);
}

int TAddressCard::chosenUser() const { return kdr_worker->currentIndex() < 0 ? -1 : kdr_worker->currentData().toInt(); }

void TAddressCard::showUser(int userId) {
  kdr_worker->setCurrentIndex(kdr_worker->findData(userId));
  kdr_worker2->setText(kdr_worker->currentText());
}

QWidget* TAddressCard::addressTypeField() { return kdr_adrart; }

QString TAddressCard::addressTypeText() const {
  const dataset::Dataset& adresse = *data_.ADRESSE;
  return adresse.Active() ? adresse.fieldByName(QStringLiteral("ADRART")).asString() : QString();
}

void TAddressCard::showBubble(QWidget* at, const QString& title, const QString& text) {
  if (bubble) bubble(at, title, text);
}

void TAddressCard::resetForNewAddress() {
  // The head and the dates show the new row; the data-field groups and the
  // relation gauge have no place on this card.
  DBText4->clear();
  kdrForecast->setCurrentIndex(0);
  showDates();
  if (newAddressBegun) newAddressBegun();
}

void TAddressCard::editNewContactPerson() {
  if (newContactPerson) newContactPerson();
}

// ---- AddressCardHost ---------------------------------------------------------------

bool TAddressCard::addressDataActive() const { return data_.ADRESSE->Active(); }

int TAddressCard::addressCount() const { return data_.ADRESSE->Active() ? data_.ADRESSE->RecordCount() : 0; }

bool TAddressCard::isBrowsing() const {
  const DatasetState state = data_.ADRESSE->State();
  return state != DatasetState::dsInsert && state != DatasetState::dsEdit;
}

void TAddressCard::moveAddress(AddressMove move) {
  dataset::Dataset& adresse = *data_.ADRESSE;
  switch (move) {
    case AddressMove::Prior: adresse.Prior(); break;
    case AddressMove::Next: adresse.Next(); break;
    case AddressMove::First: adresse.First(); break;
    case AddressMove::Last: adresse.Last(); break;
  }
}

bool TAddressCard::atFirstAddress() { return dataset::atFirstRow(*data_.ADRESSE); }
bool TAddressCard::atLastAddress() { return dataset::atLastRow(*data_.ADRESSE); }

int TAddressCard::currentType() const {
  return data_.ADRESSE->Active() ? data_.ADRESSE->fieldByName(QStringLiteral("TYP")).value().toInt() : 0;
}

void TAddressCard::beginEdit() { saving_->BeginEdit(); }
void TAddressCard::newAddress() { saving_->NeuerKunde1Click(); }
void TAddressCard::saveAddress() { saving_->Speichern1Click(); }
void TAddressCard::cancelInput() { saving_->SpeedButton10Click(); }
void TAddressCard::deleteAddress() { saving_->Kundelschen1Click(); }

QString TAddressCard::webAddress() const {
  return data_.ADRESSE->Active() ? data_.ADRESSE->fieldByName(QStringLiteral("INTERNET")).asString() : QString();
}

int TAddressCard::marketingLock() const {
  return data_.ADRESSE->Active() ? data_.ADRESSE->fieldByName(QStringLiteral("SPERRE")).value().toInt() : 0;
}

void TAddressCard::setAddressLock(int mode) {
  data_.SetAdressLock(data_.CurrentAdressId(), mode);
  data_.RefreshAdresse();
}

// ---- workers and close ---------------------------------------------------------------

void TAddressCard::workerStarted() { ++runningWorkers_; }

void TAddressCard::workerEnded() {
  if (runningWorkers_ > 0) --runningWorkers_;
}

bool TAddressCard::mayCloseWindow() {
  if (!isBrowsing() && !saving_->CancelInput(true)) return false;
  if (!window_->mayCloseDuringSerialJob()) return false;
  if (runningWorkers_ > 0) {
    window_->setEnabled(false);
    if (!waitTimer_->isActive()) {
      core::ConsoleLog(QStringLiteral("Warte Thread ..."), 5);
      waitTimer_->start();
    }
    return false;
  }
  waitTimer_->stop();
  relationTimer_->stop();
  refreshActive_ = false;
  return true;
}

bool TAddressCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Close && !mayCloseWindow()) {
    event->ignore();
    return true;
  }
  if (watched == addressFrame && event->type() == QEvent::Resize) {
    if (auto* frame = qobject_cast<AddressEntryFrame*>(addressFrame->currentWidget()))
      frame->ArrangeControls(addressFrame->width());
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace velmora::desk
