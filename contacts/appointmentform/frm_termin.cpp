/*
 * Builds the appointment dialog and runs its list page, its button rights and its closing. The
 * dialog stacks two pages, a grid of the address's appointments and an edit page for one of them.
 * The constructor creates the widgets first, then applies rights, connects signals and loads the
 * grid. The datasets belong to the data module and are shared, so the state of TERMIN tells
 * whether an edit is open. Escape and the close button both lead to closeEvent, which lets
 * RevertEdit settle an open edit before the dialog goes away.
 */
#include "contacts/appointmentform/frm_termin.h"

#include "contacts/appointmentform/appointment_pictures.h"
#include "contacts/appointmentform/time_input.h"
#include "contacts/contactrows/record_management.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "database/datamodule/data_module.h"
#include "database/rights/common_user_rights.h"
#include "database/rights/system_rights.h"
#include "database/rights/withheld_controls.h"
#include "database/session/system_data.h"
#include "database/users/velm_user.h"
#include "desk/helpers/bubble_helpers.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace velmora::contacts {

namespace {

using ui::button;

QToolButton* kindButton(QWidget* parent, const char* name, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setToolTip(ui::translate(hint));
  b->setCheckable(true);
  b->setIconSize(QSize(32, 32));
  b->setAutoRaise(true);
  return b;
}

QString valueText(const dataset::Dataset& set, const char* name) {
  return set.fieldByName(QLatin1String(name)).asString();
}

// Leaves 3 pixels to spare around the 32 pixel icons.
constexpr int kRowHeight = 35;

}  // namespace

// An exception from one of the steps in the try block is logged and not passed on; the steps after
// it are then skipped, while the dialog object itself still comes into being.
Tfrm_termin::Tfrm_termin(AppointmentFormContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)), standardPictures_(standardAppointmentPictures()) {
  setObjectName(QStringLiteral("frm_termin"));
  setWindowTitle(ui::translate("Termine für Adressprofil"));
  // Must be set before LoadAppointments, which takes the row icons from symbolImages_.
  symbolImages_ = standardPictures_;
  showBubble = [](const QWidget& control, const QString& title, const QString& text) {
    desk::ShowBubbleAtControl(control, title, text);
  };
  try {
    buildLayout();
    // Only "12", with or without blanks around it, selects the 12-hour editors. An empty setting
    // or "24" leaves them off.
    const bool twelve = context_.timeFormat.trimmed() == QLatin1String("12");
    trm_time->setTwelveHour(twelve);
    trm_endtime->setTwelveHour(twelve);
    SpeedButton2->setText(appProtocol() ? ui::translate("Erledigt") : ui::translate("Löschen"));
    // Comes before the first load, because LoadAppointments ends in enableListButtons, which must
    // not switch on a button that the rights withhold.
    buildRights();
    wire();
    // ADRESSE must be non-null whenever data is set; a closed or empty address table leaves the
    // grid empty.
    if (context_.data && context_.data->ADRESSE->Active() && !context_.data->ADRESSE->IsEmpty()) LoadAppointments();
    showPage(ListPage);
    setButtonPictures();
    btn_customize->setVisible(context_.options && context_.options->CMode == 1);
    btn_new_ap->hide();
    fireScript("OnInit");
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tfrm_termin.FormCreate"));
  }
}

// Defined here, where TvmSystemRights is a complete type, as the unique_ptr to it needs for
// deletion.
Tfrm_termin::~Tfrm_termin() = default;

// Creates widgets only: it reads no data and connects no signals.
void Tfrm_termin::buildLayout() {
  auto* layout = new QVBoxLayout(this);
  pages_ = new QStackedWidget(this);
  layout->addWidget(pages_);

  // "Liste": the grid with its button bar.
  auto* list = new QWidget(pages_);
  list->setObjectName(QStringLiteral("Liste"));
  auto* listLayout = new QVBoxLayout(list);
  trm_grid = new QTreeWidget(list);
  trm_grid->setObjectName(QStringLiteral("trm_grid"));
  trm_grid->setColumnCount(ColumnCount);
  trm_grid->setHeaderLabels({ui::translate("Art"), ui::translate("Datum"), ui::translate("Uhrzeit"),
                             ui::translate("Betreff"), ui::translate("Ansprechpartner"), ui::translate("Mitarbeiter")});
  // Widths and header labels go by position, so both must follow the order of the Col... constants
  // and have ColumnCount entries.
  const int widths[ColumnCount] = {56, 80, 80, 300, 150, 150};
  for (int c = 0; c < ColumnCount; ++c) trm_grid->setColumnWidth(c, widths[c]);
  trm_grid->setIconSize(QSize(32, 32));
  trm_grid->setRootIsDecorated(false);
  trm_grid->setItemsExpandable(false);
  // The grid is read-only; an appointment is changed on the edit page.
  trm_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Note rows below an appointment do not get the fixed height of the appointment rows, so heights
  // have to be measured row by row.
  trm_grid->setUniformRowHeights(false);
  listLayout->addWidget(trm_grid, 1);
  auto* listButtons = new QHBoxLayout;
  new_termin = button(list, "new_termin", "Neu...");
  SpeedButton16 = button(list, "SpeedButton16", "Ändern / Anzeigen...");
  SpeedButton2 = button(list, "SpeedButton2", "Löschen");
  btn_print = button(list, "btn_print", "Termindetails drucken...");
  // The details report comes with the printed reports; until then the
  // command waits.
  btn_print->setEnabled(false);
  btn_print->setToolTip(ui::translate("Die Termindetails können noch nicht gedruckt werden."));
  btn_customize = button(list, "btn_customize", "Customize...");
  // The script editor is not part of the program yet.
  btn_customize->setEnabled(false);
  btn_close = button(list, "btn_close", "Schließen");
  for (QPushButton* b : {new_termin, SpeedButton16, SpeedButton2, btn_print, btn_customize}) listButtons->addWidget(b);
  listButtons->addStretch(1);
  listButtons->addWidget(btn_close);
  listLayout->addLayout(listButtons);
  // The order of the addPage calls fixes the page numbers: this page must sit at the index
  // ListPage and the next one at EditPage, because showPage and currentPage convert between enum
  // and index directly.
  pages_->addWidget(list);

  // "Vorgabe": one appointment.
  auto* edit = new QWidget(pages_);
  edit->setObjectName(QStringLiteral("Vorgabe"));
  auto* editLayout = new QVBoxLayout(edit);
  auto* kindRow = new QHBoxLayout;
  btn_phone = kindButton(edit, "btn_phone", "Telefon-Termin (Anrufen)");
  btn_outside = kindButton(edit, "btn_outside", "Auswärts-Termin (Außerhalb)");
  btn_office = kindButton(edit, "btn_office", "Kunde kommt ins Haus Termin (Besprechungszimmer)");
  btn_task =
      kindButton(edit, "btn_task", "Aufgabe, für den Kunden muss etwas erledigt werden (z.B. Angebot schreiben, etc.)");
  btn_own1 = kindButton(edit, "btn_own1", "Eigene Terminart 1");
  btn_own2 = kindButton(edit, "btn_own2", "Eigene Terminart 2");
  btn_own3 = kindButton(edit, "btn_own3", "Eigene Terminart 3");
  kinds_ = new QButtonGroup(this);
  kinds_->setExclusive(true);
  // The button id is the appointment kind, which kindClicked receives through idClicked. Kinds 1,
  // 2 and 6 have no button of their own: 2, the phone call without a time, shares btn_phone, whose
  // picture changes with chk_usetime.
  const std::pair<QToolButton*, int> kindOf[] = {{btn_phone, 0}, {btn_outside, 3}, {btn_office, 4}, {btn_task, 5},
                                                 {btn_own1, 7},  {btn_own2, 8},    {btn_own3, 9}};
  for (const auto& [b, kind] : kindOf) {
    kinds_->addButton(b, kind);
    kindRow->addWidget(b);
  }
  kindRow->addStretch(1);
  editLayout->addLayout(kindRow);

  auto* fields = new QFormLayout;
  trm_datum = new QDateEdit(edit);
  trm_datum->setObjectName(QStringLiteral("trm_datum"));
  trm_datum->setCalendarPopup(true);
  trm_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  lbl_weekday = new QLabel(edit);
  lbl_weekday->setObjectName(QStringLiteral("lbl_weekday"));
  chk_usetime = new QCheckBox(ui::translate("Uhrzeit"), edit);
  chk_usetime->setObjectName(QStringLiteral("chk_usetime"));
  trm_time = new TimeInput(edit);
  trm_time->setObjectName(QStringLiteral("trm_time"));
  auto* startRow = new QHBoxLayout;
  startRow->addWidget(trm_datum);
  startRow->addWidget(lbl_weekday);
  startRow->addWidget(chk_usetime);
  startRow->addWidget(trm_time);
  startRow->addStretch(1);
  trm_enddate = new QDateEdit(edit);
  trm_enddate->setObjectName(QStringLiteral("trm_enddate"));
  trm_enddate->setCalendarPopup(true);
  trm_enddate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  lbl_endweekday = new QLabel(edit);
  lbl_endweekday->setObjectName(QStringLiteral("lbl_endweekday"));
  trm_endtime = new TimeInput(edit);
  trm_endtime->setObjectName(QStringLiteral("trm_endtime"));
  auto* endRow = new QHBoxLayout;
  endRow->addWidget(trm_enddate);
  endRow->addWidget(lbl_endweekday);
  endRow->addWidget(trm_endtime);
  endRow->addStretch(1);
  trm_betreff = new QLineEdit(edit);
  trm_betreff->setObjectName(QStringLiteral("trm_betreff"));
  // QLineEdit also cuts text set by code, so a longer subject is shortened to 200 characters when
  // it is put into the field.
  trm_betreff->setMaxLength(200);
  trm_worker = new QComboBox(edit);
  trm_worker->setObjectName(QStringLiteral("trm_worker"));
  trm_ap2 = new QComboBox(edit);
  trm_ap2->setObjectName(QStringLiteral("trm_ap2"));
  btn_new_ap = button(edit, "btn_new_ap", "Neuer Ansprechpartner...");
  auto* personRow = new QHBoxLayout;
  personRow->addWidget(trm_ap2, 1);
  personRow->addWidget(btn_new_ap);
  lbl_apinfo = new QLabel(edit);
  lbl_apinfo->setObjectName(QStringLiteral("lbl_apinfo"));
  trm_note = new QTextEdit(edit);
  trm_note->setObjectName(QStringLiteral("trm_note"));
  // Formatting is dropped on pasting, which keeps the note plain text.
  trm_note->setAcceptRichText(false);
  fields->addRow(ui::translate("Beginn"), startRow);
  fields->addRow(ui::translate("Ende"), endRow);
  fields->addRow(ui::translate("Betreff"), trm_betreff);
  fields->addRow(ui::translate("Mitarbeiter"), trm_worker);
  fields->addRow(ui::translate("Ansprechpartner"), personRow);
  fields->addRow(QString(), lbl_apinfo);
  fields->addRow(ui::translate("Notiz"), trm_note);
  editLayout->addLayout(fields, 1);
  lbl_changed = new QLabel(edit);
  lbl_changed->setObjectName(QStringLiteral("lbl_changed"));
  editLayout->addWidget(lbl_changed);
  auto* editButtons = new QHBoxLayout;
  Button1 = button(edit, "Button1", "Zu Outlook kopieren");
  btn_cancel = button(edit, "btn_cancel", "Zurück");
  btn_nap = button(edit, "btn_nap", "Weiter");
  editButtons->addWidget(Button1);
  editButtons->addStretch(1);
  editButtons->addWidget(btn_cancel);
  editButtons->addWidget(btn_nap);
  editLayout->addLayout(editButtons);
  pages_->addWidget(edit);
  resize(880, 520);
}

// Ties each right to the button it guards. With no rights object in the context nothing is
// applied, and the buttons stay as buildLayout made them.
void Tfrm_termin::buildRights() {
  formRights_ = std::make_unique<database::TvmSystemRights>();
  const struct {
    const char* right;
    QWidget* control;
  } guarded[] = {{"#003#ENGADD", new_termin},
                 {"#003#ENGEDIT", SpeedButton16},
                 {"#003#ENGDEL", SpeedButton2},
                 {"#003#ENGPRINTDETAIL", btn_print}};
  for (const auto& g : guarded) {
    database::TvmSystemRight* entry = formRights_->Add();
    entry->RightID = QString::fromLatin1(g.right);
    entry->AddComponent(g.control);
  }
  if (context_.rights) {
    formRights_->SetUserRights(context_.rights);
    formRights_->Apply();
  }
  // Waiting until the printed reports exist, whatever the rights say.
  btn_print->setEnabled(false);
}

void Tfrm_termin::wire() {
  connect(new_termin, &QPushButton::clicked, this, &Tfrm_termin::new_terminClick);
  connect(SpeedButton16, &QPushButton::clicked, this, &Tfrm_termin::SpeedButton16Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &Tfrm_termin::SpeedButton2Click);
  // The result is set before close() because closeEvent reads it to tell this button from the
  // other ways of closing.
  connect(btn_close, &QPushButton::clicked, this, [this] {
    setResult(QDialog::Accepted);
    close();
  });
  connect(Button1, &QPushButton::clicked, this, &Tfrm_termin::Button1Click);
  connect(btn_nap, &QPushButton::clicked, this, [this] { btn_napClick(); });
  // The result of RevertEdit matters only to closeEvent; here it is dropped.
  connect(btn_cancel, &QPushButton::clicked, this, [this] { RevertEdit(); });
  // idClicked and clicked report user actions only, so checking a button or box from code does not
  // run these slots. dateChanged below also fires when code sets a date, so startDateChanged and
  // endDateChanged must cope with that.
  connect(kinds_, &QButtonGroup::idClicked, this, &Tfrm_termin::kindClicked);
  connect(chk_usetime, &QCheckBox::clicked, this, &Tfrm_termin::useTimeToggled);
  connect(trm_time, &TimeInput::timeEdited, this, &Tfrm_termin::startTimeEdited);
  connect(trm_datum, &QDateEdit::dateChanged, this, &Tfrm_termin::startDateChanged);
  connect(trm_enddate, &QDateEdit::dateChanged, this, &Tfrm_termin::endDateChanged);
  connect(trm_ap2, &QComboBox::currentIndexChanged, this, &Tfrm_termin::ShowContactPersonInfo);
  // A double click must not get round the edit right, so it works only while the edit button is
  // enabled.
  connect(trm_grid, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (SpeedButton16->isEnabled()) SpeedButton16Click();
  });
}

// An empty list brings back the standard pictures. The reload is needed because existing rows keep
// the icons they were given, and it also refreshes the appointments themselves.
void Tfrm_termin::setSymbolImages(const QList<QIcon>& images) {
  symbolImages_ = images.isEmpty() ? standardPictures_ : images;
  setButtonPictures();
  LoadAppointments();
}

void Tfrm_termin::setButtonPictures() {
  // A list with too few pictures gives an empty icon instead of an access past its end.
  const auto picture = [](const QList<QIcon>& from, int index) { return index < from.size() ? from[index] : QIcon(); };
  if (ownSymbols()) {
    // Own symbols go by button position, not by kind: btn_task takes index 3 here, but index 5
    // from the standard pictures.
    QToolButton* const order[] = {btn_phone, btn_outside, btn_office, btn_task, btn_own1, btn_own2, btn_own3};
    for (int i = 0; i < 7; ++i) order[i]->setIcon(picture(symbolImages_, i));
    return;
  }
  // With a time the phone button shows picture 0, without one picture 2, so this has to run again
  // when chk_usetime changes.
  btn_phone->setIcon(picture(standardPictures_, chk_usetime->isChecked() ? 0 : 2));
  btn_outside->setIcon(picture(standardPictures_, 3));
  btn_office->setIcon(picture(standardPictures_, 4));
  btn_task->setIcon(picture(standardPictures_, 5));
}

void Tfrm_termin::showOwnKindButtons() {
  for (QToolButton* b : {btn_own1, btn_own2, btn_own3}) b->setVisible(ownSymbols());
}

// Without data the result is -1, which enableListButtons treats as no address because it asks for
// an id above 0.
int Tfrm_termin::currentAdressId() const { return context_.data ? context_.data->CurrentAdressId() : -1; }

int Tfrm_termin::currentUser() const { return context_.session ? context_.session->UserManager().User() : -1; }

QDateTime Tfrm_termin::now() const { return context_.now ? context_.now() : QDateTime::currentDateTime(); }

bool Tfrm_termin::ownSymbols() const { return context_.options && context_.options->UseOwnSymbols; }

bool Tfrm_termin::appProtocol() const { return context_.options && context_.options->AppProtocol; }

// Searches the entries of trm_worker, so it finds names only after FillWorkerList has run. An
// unknown id gives an empty string.
QString Tfrm_termin::userName(int userId) const {
  for (int i = 0; i < trm_worker->count(); ++i)
    if (trm_worker->itemData(i).toInt() == userId) return trm_worker->itemText(i);
  return QString();
}

// Fills the box from the session's employee table and stores the id as item data for userName.
// Without a session or with a closed table the box stays empty. The loop leaves the shared dataset
// at its end.
void Tfrm_termin::FillWorkerList() {
  trm_worker->clear();
  if (!context_.session || !context_.session->Mitarbeiter) return;
  dataset::Dataset& users = *context_.session->Mitarbeiter;
  if (!users.Active()) return;
  for (users.First(); !users.Eof(); users.Next())
    trm_worker->addItem(QString(valueText(users, "NAME") + QLatin1Char(' ') + valueText(users, "VORNAME")).trimmed(),
                        users.fieldByName(QStringLiteral("MITARBEITER_ID")).value().toInt());
}

void Tfrm_termin::FillContactPersonList() {
  // Clearing and filling would otherwise run ShowContactPersonInfo on a half-filled box. It is
  // called once by hand at the end instead, also when the list came out empty.
  trm_ap2->blockSignals(true);
  trm_ap2->clear();
  if (context_.data) {
    context_.data->DoSQL_AP(currentAdressId(), QStringLiteral("PRIOR"));
    dataset::Dataset& persons = *context_.data->SQL_AP;
    for (persons.First(); !persons.Eof(); persons.Next()) {
      trm_ap2->addItem(
          QString(valueText(persons, "VORNAME") + QLatin1Char(' ') + valueText(persons, "NACHNAME")).trimmed(),
          persons.fieldByName(QStringLiteral("AP_ID")).value().toInt());
      const int index = trm_ap2->count() - 1;
      // Extension and mail address are kept with the entry, so ShowContactPersonInfo does not
      // depend on where the cursor of SQL_AP stands.
      trm_ap2->setItemData(index, valueText(persons, "DURCHWAHL"), Qt::UserRole + 1);
      trm_ap2->setItemData(index, valueText(persons, "APEMAIL"), Qt::UserRole + 2);
    }
  }
  // Selects the first person, or nothing (-1) when the address has none.
  trm_ap2->setCurrentIndex(trm_ap2->count() ? 0 : -1);
  trm_ap2->blockSignals(false);
  ShowContactPersonInfo();
}

void Tfrm_termin::ShowContactPersonInfo() {
  const int index = trm_ap2->currentIndex();
  if (index < 0) {
    lbl_apinfo->clear();
    return;
  }
  QString info = ui::translate("Telefon") + QLatin1Char(' ') + trm_ap2->itemData(index, Qt::UserRole + 1).toString();
  const QString mail = trm_ap2->itemData(index, Qt::UserRole + 2).toString();
  // The mail part is left out when empty, while the phone label is shown even without a number.
  if (!mail.isEmpty()) info += QStringLiteral("  ") + ui::translate("EMail") + QLatin1Char(' ') + mail;
  lbl_apinfo->setText(info);
}

// Rebuilds the grid from SQL_TERMIN: one row per appointment with the note as a child row, grouped
// by contact person, and then the earlier selection again. A failure is logged, and the selection
// and button steps still run on whatever rows exist.
void Tfrm_termin::LoadAppointments() {
  // Has to be read before clear(), which removes the current item.
  const int selected = currentTerminId();
  trm_grid->clear();
  if (!context_.data) return;
  try {
    dataset::Dataset& persons = *context_.data->SQL_AP;
    if (!persons.Active()) context_.data->DoSQL_AP(currentAdressId(), QStringLiteral("PRIOR"));
    // Without a management object the grid shows what SQL_TERMIN already holds.
    if (context_.management) context_.management->RefreshAppointmentsOfAddress(currentAdressId());
    dataset::Dataset& list = *context_.data->SQL_TERMIN;
    if (!list.Active()) return;
    struct Entry {
      QTreeWidgetItem* item;
      QString person;
    };
    // Rows are collected first so that they can be sorted before they enter the grid. Appointments
    // of B on 1 March, A on 2 March and B on 3 March come out as A (2), B (1), B (3).
    std::vector<Entry> entries;
    const QLocale locale;
    for (list.First(); !list.Eof(); list.Next()) {
      auto* item = new QTreeWidgetItem;
      const int art = list.fieldByName(QStringLiteral("ART")).value().toInt();
      // A null ART would convert to 0 and show the phone picture, so it is tested apart. A kind
      // outside the picture list gets no icon.
      if (!list.fieldByName(QStringLiteral("ART")).isNull() && art >= 0 && art < symbolImages_.size())
        item->setIcon(ColKind, symbolImages_[art]);
      item->setText(ColDate,
                    list.fieldByName(QStringLiteral("DATUM")).value().toDate().toString(QStringLiteral("dd.MM.yyyy")));
      // USETIME works the other way round from its name: 0 means that the appointment has a time,
      // other values show dashes.
      const bool timed = list.fieldByName(QStringLiteral("USETIME")).value().toInt() == 0;
      item->setText(ColTime,
                    timed
                        ? list.fieldByName(QStringLiteral("UHRZEIT")).value().toTime().toString(QStringLiteral("HH:mm"))
                        : QStringLiteral("-----"));
      item->setText(ColSubject, valueText(list, "BETREFF"));
      const QString person = valueText(list, "APinfo").trimmed();
      item->setText(ColPerson, person);
      item->setText(ColOwner, valueText(list, "InhaberInfo").trimmed());
      // The record id travels in the kind column; currentTerminId and selectAppointment read it
      // back from there.
      item->setData(ColKind, Qt::UserRole, list.fieldByName(QStringLiteral("TERMIN_UD")).value().toInt());
      item->setSizeHint(ColKind, QSize(56, kRowHeight));
      // simplified() turns line breaks and runs of blanks into single blanks, so a note of several
      // lines fits on one. "Angebot", a line break and "senden" become "Angebot senden".
      const QString note = valueText(list, "BESCHREIBUNG").simplified();
      if (!note.isEmpty()) {
        auto* preview = new QTreeWidgetItem(item);
        preview->setText(0, note);
        preview->setForeground(0, QBrush(Qt::darkBlue));
        preview->setFlags(Qt::ItemIsEnabled);
      }
      entries.push_back({item, person});
    }
    // Sorted on the contact person, the list's date order kept within.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.person.localeAwareCompare(b.person) < 0; });
    for (const Entry& e : entries) {
      trm_grid->addTopLevelItem(e.item);
      // Spanning and expanding are settings of the view, so they take effect only after the item
      // was added to the grid.
      for (int c = 0; c < e.item->childCount(); ++c) e.item->child(c)->setFirstColumnSpanned(true);
      e.item->setExpanded(true);
    }
  } catch (const std::exception& ex) {
    core::ConsoleLogException(ex, QStringLiteral("Tfrm_termin.LoadAppointments"));
  }
  // When the earlier appointment is gone, for example after deletion, the first row is selected;
  // an empty grid selects nothing.
  if (!selectAppointment(selected) && trm_grid->topLevelItemCount() > 0)
    trm_grid->setCurrentItem(trm_grid->topLevelItem(0));
  enableListButtons();
}

// A note row carries no id, so it counts as the appointment above it. Gives -1 when no row is
// current.
int Tfrm_termin::currentTerminId() const {
  QTreeWidgetItem* item = trm_grid->currentItem();
  if (item && item->parent()) item = item->parent();
  return item ? item->data(ColKind, Qt::UserRole).toInt() : -1;
}

bool Tfrm_termin::selectAppointment(int terminId) {
  // Rejects the -1 that currentTerminId gives for no selection.
  if (terminId < 0) return false;
  for (int i = 0; i < trm_grid->topLevelItemCount(); ++i)
    if (trm_grid->topLevelItem(i)->data(ColKind, Qt::UserRole).toInt() == terminId) {
      trm_grid->setCurrentItem(trm_grid->topLevelItem(i));
      return true;
    }
  return false;
}

// Editing and deleting need a row, a new appointment only needs an address. Buttons are switched
// through setEnabledUnlessWithheld so that a withheld right stays in force.
void Tfrm_termin::enableListButtons() {
  const bool rows = trm_grid->topLevelItemCount() > 0;
  for (QWidget* b : {SpeedButton16, SpeedButton2}) database::setEnabledUnlessWithheld(b, rows);
  database::setEnabledUnlessWithheld(new_termin, currentAdressId() > 0);
}

Tfrm_termin::Page Tfrm_termin::currentPage() const { return static_cast<Page>(pages_->currentIndex()); }

void Tfrm_termin::showPage(Page page) { pages_->setCurrentIndex(page); }

// An insert counts as editing too, since a new record not yet saved has to be settled before
// closing just like a changed one.
bool Tfrm_termin::editing() const {
  if (!context_.data) return false;
  const dataset::DatasetState state = context_.data->TERMIN->State();
  return state == dataset::DatasetState::dsEdit || state == dataset::DatasetState::dsInsert;
}

// A script that reports failure is only logged; the form carries on.
void Tfrm_termin::fireScript(const char* event) const {
  if (!context_.scriptEvent) return;
  const QString name = QString::fromLatin1(event);
  if (!context_.scriptEvent(QStringLiteral("Termin"), name))
    core::ConsoleLog(QStringLiteral("velmScript Termin - ") + name + QStringLiteral(" execute=false"), 1);
}

void Tfrm_termin::reject() {
  // Escape closes through the same checks as the window's close.
  close();
}

void Tfrm_termin::closeEvent(QCloseEvent* event) {
  // The dataset is checked as well as the page, so an open record is settled even while the list
  // page is shown. When RevertEdit returns false, the dialog stays open and neither closed nor
  // "OnEnd" runs.
  if ((editing() || currentPage() == EditPage) && !RevertEdit()) {
    event->ignore();
    return;
  }
  if (context_.closed) context_.closed();
  // The script event is left out while the application itself is shutting down.
  if (!QCoreApplication::closingDown()) fireScript("OnEnd");
  // Anything but the Accepted set by btn_close ends as Rejected. done() passes the result on to a
  // waiting exec() and to the finished signal.
  QDialog::done(result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
  event->accept();
}

}  // namespace velmora::contacts
