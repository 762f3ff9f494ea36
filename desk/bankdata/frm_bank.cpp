/*
 * Shows the bank and card rows of an address in a dialog with a list page and an edit page.
 * Buttons on the list page insert, edit, delete or export, and "Weiter" checks the input, seals a
 * card number, posts the row and returns to the list. Most inputs are bound to the BANK dataset
 * through ds_datenbank; the kind, the direct debit choice and the card number are moved by hand.
 * The dataset's state, not the visible page, decides whether a row is open. A write that meets a
 * concurrent change ends in answerConflict, which closes the dialog.
 */
#include "desk/bankdata/frm_bank.h"

#include "core/forms/software_pictures.h"
#include "core/log/logged_call.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/file_choice.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "desk/bankdata/card_number_export.h"
#include "desk/bankdata/card_numbers.h"
#include "desk/helpers/bubble_helpers.h"
#include "desk/masterdata/dataset_grid.h"
#include "desk/masterdata/form_pages.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_combo_box.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/database_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

// The list and edit indexes hold for both scr and scr_btn, whose pages must therefore be added in
// the same order. The bank and card indexes belong to scr_edit.
constexpr int kListPage = 0;
constexpr int kEditPage = 1;
constexpr int kBankPage = 0;
constexpr int kCardPage = 1;

QString text(const char* source) { return ui::translate(source); }

// Hands the widget back with its own type, so that creating, naming and storing it fit in one
// expression.
template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

dataset::DBEdit* boundEdit(QWidget* parent, const char* name, dataset::DataSource* source, const char* field,
                           int maxLength) {
  auto* edit = named(new dataset::DBEdit(parent), name);
  edit->setDataSource(source);
  edit->setDataField(QLatin1String(field));
  edit->setMaxLength(maxLength);
  return edit;
}

// True only for a database error that either is a ConcurrentChange or reports a concurrency
// conflict itself. Any other exception gives false and takes the ordinary error path of the save
// and delete commands.
bool isConflict(const std::exception& e) {
  const auto* database = dynamic_cast<const db::DatabaseError*>(&e);
  return database && (dynamic_cast<const db::ConcurrentChange*>(&e) || database->isConcurrencyConflict());
}

}  // namespace

Tfrm_Bank::Tfrm_Bank(database::TDATA& addressData, database::TSYSTEMDATA& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      data_(addressData),
      session_(session) {
  setObjectName(QStringLiteral("frm_Bank"));
  // checkInput reports through this member and skips the report when it is empty, so it can be
  // replaced from outside the check.
  bubble = [](QWidget* at, const QString& title, const QString& message) {
    if (at) ShowBubbleAtControl(*at, title, message);
  };
  // The build order matters. The list page needs model_, the edit page needs ds_datenbank, and
  // ds_datenbankDataChange uses the buttons, so its signal is connected only after buildButtons. A
  // failure is logged and does not leave the constructor.
  try {
    setWindowTitle(text("Bankverbindung"));
    ds_datenbank = named(new dataset::DataSource(data_.BANK, this), "ds_datenbank");
    // Typing into a bound field must not open a row by itself; rows are opened by btn_napClick and
    // SpeedButton16Click, which also set up the unbound controls.
    ds_datenbank->setAutoEdit(false);
    model_ = new dataset::DatasetModel(data_.BANK, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    buildHeader();
    scr = named(new QStackedWidget(this), "scr");
    buildListPage(addFormPage(scr, "Liste"));
    buildEditPage(addFormPage(scr, "Vorgabe"));
    column->addWidget(scr, 1);
    buildButtons();
    column->addWidget(scr_btn);
    resize(460, 420);
    connect(ds_datenbank, &dataset::DataSource::refreshControls, this, &Tfrm_Bank::ds_datenbankDataChange);
    showPages(kListPage);
    ds_datenbankDataChange();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tfrm_Bank.FormCreate"));
  }
}

Tfrm_Bank::~Tfrm_Bank() = default;

void Tfrm_Bank::buildHeader() {
  auto* header = named(new QWidget(this), "Panel1");
  Image1 = named(new QLabel(header), "Image1");
  Image1->setPixmap(core::softwarePicture(QStringLiteral("DLGLOGO")));
  auto* group = new QLabel(text("Adresse"), header);
  auto* title = new QLabel(text("Bankverbindungen"), header);
  QFont big = title->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  title->setFont(big);
  adressText = named(new QLabel(header), "adressText");
  auto* texts = new QVBoxLayout;
  texts->addWidget(group);
  texts->addWidget(title);
  texts->addWidget(adressText);
  auto* row = new QHBoxLayout(header);
  row->addWidget(Image1);
  row->addLayout(texts, 1);
  // Uses the dialog's own layout, which the constructor must have set as a QVBoxLayout before this
  // call.
  static_cast<QVBoxLayout*>(layout())->addWidget(header);
}

void Tfrm_Bank::buildListPage(QWidget* list) {
  grid = named(new QTableView(list), "grid");
  showDatasetGrid(
      *grid, *model_,
      {{QStringLiteral("TxtKreditArt"), text("Art")}, {QStringLiteral("GELDINSTITUT"), text("Geldinstitut")}});
  // "Art" before "Geldinstitut", whatever the order of the fields; the
  // header forgets a moved section when the dataset is read again.
  const auto kindFirst = [this] {
    // The column is found by its translated caption, because its place in the model is not fixed.
    // moveSection expects visual positions, hence visualIndex. If "Art" stands third, it moves
    // from visual position 2 to 0 and the two before it shift right; the logical numbers the loop
    // counts do not change.
    QHeaderView& header = *grid->horizontalHeader();
    for (int column = 0; column < header.count(); ++column)
      if (grid->model()->headerData(column, Qt::Horizontal).toString() == text("Art"))
        header.moveSection(header.visualIndex(column), 0);
  };
  kindFirst();
  connect(grid->model(), &QAbstractItemModel::modelReset, this, kindFirst);
  // btn_edit is created later, in buildButtons, but is only read once the user double-clicks. Its
  // enabled state keeps the double click in step with the button.
  connect(grid, &QTableView::doubleClicked, this, [this] {
    if (btn_edit->isEnabled()) SpeedButton16Click();
  });
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid);
}

void Tfrm_Bank::buildEditPage(QWidget* edit) {
  chk_bank = named(new QRadioButton(text("Bank"), edit), "chk_bank");
  chk_credit = named(new QRadioButton(text("Kreditkarte"), edit), "chk_credit");
  chk_bank->setChecked(true);
  auto* kinds = new QButtonGroup(edit);
  kinds->addButton(chk_bank);
  kinds->addButton(chk_credit);
  // clicked is emitted for the user's clicks and not for setChecked. showKind can therefore set
  // the buttons from a row without writing KREDITART back into it.
  connect(chk_bank, &QRadioButton::clicked, this, &Tfrm_Bank::chk_bankClick);
  connect(chk_credit, &QRadioButton::clicked, this, &Tfrm_Bank::chk_creditClick);
  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(new QLabel(text("Zahlungsart"), edit));
  kindRow->addWidget(chk_bank);
  kindRow->addWidget(chk_credit);
  kindRow->addStretch();

  scr_edit = named(new QStackedWidget(edit), "scr_edit");
  scr_edit->addWidget(buildBankPage(scr_edit));
  scr_edit->addWidget(buildCardPage(scr_edit));

  auto* layout = new QVBoxLayout(edit);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(kindRow);
  layout->addWidget(scr_edit, 1);
}

QWidget* Tfrm_Bank::buildBankPage(QWidget* parent) {
  auto* bank = named(new QWidget(parent), "bank");
  // Institut and the card page's KInstitut are bound to the same field, GELDINSTITUT, so a name
  // entered for one kind also stands in the other.
  Institut = boundEdit(bank, "Institut", ds_datenbank, "GELDINSTITUT", 100);
  BLZ = boundEdit(bank, "BLZ", ds_datenbank, "BLZ", 50);
  konto = boundEdit(bank, "konto", ds_datenbank, "KONTO", 50);
  // These two are not bound. SpeedButton16Click sets them from LASTSCHRIFT, and SpeedButton1Click
  // writes them back, with 0 for "Ja" and 1 for "Nein".
  chkyes = named(new QRadioButton(text("Ja"), bank), "chkyes");
  chkno = named(new QRadioButton(text("Nein"), bank), "chkno");
  chkyes->setChecked(true);
  auto* debit = new QButtonGroup(bank);
  debit->addButton(chkyes);
  debit->addButton(chkno);
  auto* debitRow = new QHBoxLayout;
  debitRow->addWidget(chkyes);
  debitRow->addWidget(chkno);
  debitRow->addStretch();
  auto* form = new QFormLayout(bank);
  form->addRow(text("Geldinstitut"), Institut);
  form->addRow(text("BLZ"), BLZ);
  form->addRow(text("Kontonr."), konto);
  form->addRow(text("Lastschrift"), debitRow);
  return bank;
}

QWidget* Tfrm_Bank::buildCardPage(QWidget* parent) {
  auto* card = named(new QWidget(parent), "card");
  KInstitut = named(new dataset::DBComboBox(card), "KInstitut");
  KInstitut->addItems({QStringLiteral("EuroCard"), QStringLiteral("VISA"), QStringLiteral("American Express"),
                       QStringLiteral("Dinners Club")});
  KInstitut->setDataSource(ds_datenbank);
  KInstitut->setDataField(QStringLiteral("GELDINSTITUT"));
  // A plain line edit on purpose: a bound one would show the stored, sealed text. showCardNumber
  // fills it with the masked number and putCardNumber writes back only what was typed.
  KNummer = named(new QLineEdit(card), "KNummer");
  KNummer->setMaxLength(100);
  // Tells the user why a stored number cannot be read; showCardNumber shows and hides it.
  KNummerHinweis = named(new QLabel(card), "KNummerHinweis");
  KNummerHinweis->setWordWrap(true);
  KNummerHinweis->hide();
  KAblauf = boundEdit(card, "KAblauf", ds_datenbank, "KREDITKARTE_ABLAUF", 100);
  KAblaufJahr = boundEdit(card, "KAblaufJahr", ds_datenbank, "KREDITKARTE_ABLAUF_JAHR", 100);
  KInhaber = named(new dataset::DBComboBox(card), "KInhaber");
  KInhaber->setDataSource(ds_datenbank);
  // The holder's name is kept in KREDITKARTE_STRASSE; checkInput and the export read it from there
  // too.
  KInhaber->setDataField(QStringLiteral("KREDITKARTE_STRASSE"));
  auto* expiry = new QHBoxLayout;
  expiry->addWidget(KAblauf);
  expiry->addWidget(new QLabel(QStringLiteral("/"), card));
  expiry->addWidget(KAblaufJahr);
  auto* form = new QFormLayout(card);
  form->addRow(text("Kreditinstitut"), KInstitut);
  form->addRow(text("Kreditkarten-Nummer"), KNummer);
  form->addRow(QString(), KNummerHinweis);
  form->addRow(text("Ablaufdatum"), expiry);
  form->addRow(text("Karteninhaber"), KInhaber);
  return card;
}

void Tfrm_Bank::buildButtons() {
  scr_btn = named(new QStackedWidget(this), "scr_btn");
  // "Liste" is added before "Vorgabe", as in scr, because showPages uses one index for both
  // stacks.
  QWidget* list = addFormPage(scr_btn, "Liste");
  btn_new = ui::button(list, "btn_new", "Neu...");
  btn_edit = ui::button(list, "btn_edit", "Ändern / Anzeigen...");
  btn_del = ui::button(list, "btn_del", "Löschen");
  btn_export = ui::button(list, "btn_export", "Kartennummern exportieren...");
  btn_back = ui::button(list, "btn_back", "Schließen");
  layOutListButtons(list, {btn_new, btn_edit, btn_del, btn_export}, btn_back);

  QWidget* edit = addFormPage(scr_btn, "Vorgabe");
  btn_cancel = ui::button(edit, "btn_cancel", "Zurück");
  btn_save = ui::button(edit, "btn_save", "Weiter");
  layOutEditButtons(edit, {btn_cancel, btn_save});
  scr_btn->setFixedHeight(btn_new->sizeHint().height());

  connect(btn_new, &QPushButton::clicked, this, &Tfrm_Bank::btn_napClick);
  connect(btn_edit, &QPushButton::clicked, this, &Tfrm_Bank::SpeedButton16Click);
  connect(btn_del, &QPushButton::clicked, this, &Tfrm_Bank::aplClick);
  connect(btn_export, &QPushButton::clicked, this, &Tfrm_Bank::btn_exportClick);
  connect(btn_back, &QPushButton::clicked, this, &Tfrm_Bank::SpeedButton55Click);
  connect(btn_save, &QPushButton::clicked, this, &Tfrm_Bank::SpeedButton1Click);
  connect(btn_cancel, &QPushButton::clicked, this, &Tfrm_Bank::SpeedButton2Click);
}

// Fits the dialog to the current address: its name in the header, the suggested card holder, and
// the buttons. An inactive or empty ADRESSE gives an empty name and no suggestion.
void Tfrm_Bank::prepareForAddress() {
  const dataset::Dataset& adresse = *data_.ADRESSE;
  const bool shown = adresse.Active() && !adresse.IsEmpty();
  const QString name = shown ? adresse.fieldByName(QStringLiteral("InfoAdrBezeichnung")).asString() : QString();
  adressText->setText(name);
  // The holder is usually the address itself; any other name may be typed.
  KInhaber->clear();
  if (!name.trimmed().isEmpty()) KInhaber->addItem(name.trimmed());
  // An open row keeps its edit page; switching to the list would hide an edit that is still
  // running.
  if (!isEditing()) showPages(kListPage);
  // Also brings the export button in line with mayExportCardNumbers if that was changed since the
  // constructor ran.
  ds_datenbankDataChange();
}

void Tfrm_Bank::showPages(int index) {
  scr->setCurrentIndex(index);
  scr_btn->setCurrentIndex(index);
}

// Only 1 means credit card; any other value shows the bank page. The row itself is not touched.
void Tfrm_Bank::showKind(int kreditArt) {
  const bool card = kreditArt == 1;
  chk_credit->setChecked(card);
  chk_bank->setChecked(!card);
  scr_edit->setCurrentIndex(card ? kCardPage : kBankPage);
}

// True for a changed row and for a newly inserted one. Cancel, post and the kind buttons depend on
// this.
bool Tfrm_Bank::isEditing() const {
  const auto state = data_.BANK->State();
  return state == dataset::DatasetState::dsEdit || state == dataset::DatasetState::dsInsert;
}

QString Tfrm_Bank::keyName() const { return cardNumberKeyName(session_.IBODatabase.params().database); }

// Must run after the row is opened, as it reads the current row. shownNumber_ remembers exactly
// what the field was given, so that checkInput and putCardNumber can tell a typed number from an
// untouched one: a stored 1234567812345678 shows as ************5678. An unreadable number gives
// an empty field and the hint.
void Tfrm_Bank::showCardNumber() {
  const QString stored = data_.BANK->fieldByName(QStringLiteral("KREDITKARTE_NUMMER")).asString();
  const CardNumberRead read = readCardNumber(stored, keyName());
  shownNumber_ = read.number ? maskCardNumber(*read.number) : QString();
  KNummer->setText(shownNumber_);
  KNummerHinweis->setText(read.error);
  KNummerHinweis->setVisible(!read.error.isEmpty());
}

// Runs whenever ds_datenbank refreshes its controls. Edit, delete and export need at least one
// row; export is also hidden from users without the permission.
void Tfrm_Bank::ds_datenbankDataChange() {
  const dataset::Dataset& bank = *data_.BANK;
  const bool rows = bank.Active() && !bank.IsEmpty();
  btn_edit->setEnabled(rows);
  btn_del->setEnabled(rows);
  btn_export->setVisible(mayExportCardNumbers);
  btn_export->setEnabled(rows && mayExportCardNumbers);
}

// ---- commands --------------------------------------------------------------

void Tfrm_Bank::btn_napClick() {
  core::logFailures("Tfrm_Bank.btn_napClick", [this] {
    // The page changes last, so an exception while opening or inserting leaves the list in front.
    // The new row gets its address and kind 0 at once, and showKind(0) resets the radio buttons
    // left over from the row before.
    dataset::Dataset& bank = *data_.BANK;
    if (!bank.Active()) bank.Open();
    bank.Insert();
    bank.fieldByName(QStringLiteral("ADRESS_ID")).setValue(data_.CurrentAdressId());
    bank.fieldByName(QStringLiteral("KREDITART")).setValue(0);
    chkyes->setChecked(true);
    showKind(0);
    showCardNumber();
    showPages(kEditPage);
    Institut->setFocus();
  });
}

void Tfrm_Bank::SpeedButton16Click() {
  dataset::Dataset& bank = *data_.BANK;
  if (!bank.Active() || bank.IsEmpty()) return;
  core::logFailures("Tfrm_Bank.SpeedButton16Click", [&] {
    // The row must be open before the edit page appears, because the save ignores a form that is
    // not editing. Kinds other than 1 are shown as bank, and a LASTSCHRIFT of 0 as "Ja".
    bank.Edit();
    showKind(bank.fieldByName(QStringLiteral("KREDITART")).asInteger() == 1 ? 1 : 0);
    const bool debit = bank.fieldByName(QStringLiteral("LASTSCHRIFT")).asInteger() == 0;
    chkyes->setChecked(debit);
    chkno->setChecked(!debit);
    showCardNumber();
    showPages(kEditPage);
  });
}

void Tfrm_Bank::chk_bankClick() {
  scr_edit->setCurrentIndex(kBankPage);
  // Only the kind changes in the row. Values already entered for the other kind stay there, so
  // switching back shows them again.
  if (isEditing()) data_.BANK->fieldByName(QStringLiteral("KREDITART")).setValue(0);
}

void Tfrm_Bank::chk_creditClick() {
  scr_edit->setCurrentIndex(kCardPage);
  if (isEditing()) data_.BANK->fieldByName(QStringLiteral("KREDITART")).setValue(1);
}

// Checks the fields of the chosen kind in the order of the form and stops at the first gap,
// pointing at its control. Bound values are read from the row, not from the widgets. A bank
// account needs BLZ and KONTO; the institute's name is demanded only for cards.
bool Tfrm_Bank::checkInput() {
  const dataset::Dataset& bank = *data_.BANK;
  auto empty = [&](const char* field) { return bank.fieldByName(QLatin1String(field)).asString().trimmed().isEmpty(); };
  auto fail = [this](QWidget* at, const char* title, const char* message) {
    if (bubble) bubble(at, text(title), text(message));
    return false;
  };
  if (chk_bank->isChecked()) {
    if (empty("BLZ")) return fail(BLZ, "Bankleitzahl eingeben.", "Bitte gebe eine Bankleitzahl ein.");
    if (empty("KONTO")) return fail(konto, "Kontonummer eingeben.", "Bitte gebe eine Kontonummer ein.");
    return true;
  }
  if (empty("GELDINSTITUT")) return fail(KInstitut, "Kreditinstitut eingeben.", "Bitte gebe ein Kreditinstitut ein.");
  // An untouched field is judged by the stored value, a changed one by its text. With
  // ************5678 on show, leaving it passes, and clearing it fails. In a new row both texts
  // are empty, so the empty stored field fails. A number that is stored but unreadable also
  // passes, so the rest of its row can still be changed.
  const bool typedOver = KNummer->text() != shownNumber_;
  if (typedOver ? KNummer->text().trimmed().isEmpty() : empty("KREDITKARTE_NUMMER"))
    return fail(KNummer, "Kartennummer eingeben.", "Bitte gebe eine Kartennummer ein.");
  if (empty("KREDITKARTE_STRASSE"))
    return fail(KInhaber, "Karteninhaber eingeben.", "Bitte gebe einen Karteninhaber ein.");
  return true;
}

// Puts the sealed number into the open row before it is posted. An untouched number that is
// already sealed keeps its stored text, even when the key cannot open it. On failure the user is
// told, false stops the save, and the row stays open on the edit page.
bool Tfrm_Bank::putCardNumber() {
  dataset::Field& number = data_.BANK->fieldByName(QStringLiteral("KREDITKARTE_NUMMER"));
  try {
    if (KNummer->text() != shownNumber_) {
      number.setValue(sealCardNumber(KNummer->text().trimmed(), keyName()));
    } else if (!number.asString().isEmpty() && !isSealedCardNumber(number.asString())) {
      // A number of an older version, still in the clear.
      number.setValue(sealCardNumber(number.asString(), keyName()));
    }
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_Bank.SpeedButton1Click"));
    ui::messageDlg(text("Die Kartennummer kann nicht geschützt gespeichert werden; es wurde nichts gespeichert.") +
                       u'\n' + QString::fromUtf8(e.what()),
                   ui::MessageKind::Error, ui::Button::Ok);
    return false;
  }
}

void Tfrm_Bank::SpeedButton1Click() {
  dataset::Dataset& bank = *data_.BANK;
  if (!isEditing()) return;
  if (!checkInput()) return;
  // Set by hand because the radio buttons are unbound. It has to happen before Post, as does
  // sealing the number in the next step.
  bank.fieldByName(QStringLiteral("LASTSCHRIFT")).setValue(chkyes->isChecked() ? 0 : 1);
  if (chk_credit->isChecked() && !putCardNumber()) return;
  try {
    // Post and AfterWrite share one try, so a conflict raised by either is answered the same way.
    // After any other failure the method returns before the page changes, and the edit page stays
    // in front.
    bank.Post();
    session_.AfterWrite();
  } catch (const std::exception& e) {
    if (isConflict(e)) {
      answerConflict();
      return;
    }
    core::ConsoleLogException(e, QStringLiteral("Tfrm_Bank.SpeedButton1Click"));
    ui::messageDlg(text("Die Bankverbindung konnte nicht gespeichert werden.") + u'\n' + QString::fromUtf8(e.what()),
                   ui::MessageKind::Error, ui::Button::Ok);
    return;
  }
  // Closing and opening reads the rows again for the list. It stands outside the try above, so a
  // failure here is not reported as a failed save.
  core::logFailures("Tfrm_Bank.SpeedButton1Click", [&] {
    bank.Close();
    bank.Open();
  });
  showPages(kListPage);
}

// The row changed under the user: the shared warning, the list, the form
// closes with OK, and the session reads its data again.
void Tfrm_Bank::answerConflict() {
  ui::WaitCursor wait(Qt::BusyCursor);
  // Deleting also leads here, and then no row is open to cancel. An open edit is dropped before
  // the message and before the session reads its data again, since its values rest on an outdated
  // row.
  if (isEditing()) data_.BANK->Cancel();
  ui::messageDlg(database::concurrentChangeMessage(), ui::MessageKind::Warning, ui::Button::Ok);
  showPages(kListPage);
  accept();
  session_.RefreshDatabases();
}

void Tfrm_Bank::SpeedButton2Click() {
  // Asked even when nothing was typed. Declining leaves the row open and the edit page as it is.
  if (!ui::confirm(text("Änderungen zurücksetzen?"))) return;
  if (isEditing()) data_.BANK->Cancel();
  showPages(kListPage);
}

void Tfrm_Bank::aplClick() {
  dataset::Dataset& bank = *data_.BANK;
  // The state is checked here as well as through the disabled button, so a call by another path
  // cannot delete while a row is being edited.
  if (!bank.Active() || bank.IsEmpty() || isEditing()) return;
  if (!ui::confirm(text("Möchten Sie die Bankverbindung wirklich löschen?"))) return;
  try {
    bank.Delete();
    // As in the save, AfterWrite follows the change directly inside the same try, so its errors
    // are handled like those of Delete.
    session_.AfterWrite();
  } catch (const std::exception& e) {
    if (isConflict(e)) {
      answerConflict();
      return;
    }
    core::ConsoleLogException(e, QStringLiteral("Tfrm_Bank.aplClick"));
    ui::messageDlg(text("Die Bankverbindung konnte nicht gelöscht werden.") + u'\n' + QString::fromUtf8(e.what()),
                   ui::MessageKind::Error, ui::Button::Ok);
  }
}

// Closes without a question: the button sits on the list page, which is shown when no row is being
// edited.
void Tfrm_Bank::SpeedButton55Click() { accept(); }

// Escape and the title bar while a row is open ask as "Zurück" does.
void Tfrm_Bank::reject() {
  if (isEditing()) {
    // Returning here keeps the dialog open with the row untouched. Otherwise the row is cancelled
    // before the dialog closes, so that the shared BANK dataset is not left in edit state.
    if (!ui::confirm(text("Änderungen zurücksetzen?"))) return;
    data_.BANK->Cancel();
    showPages(kListPage);
  }
  QDialog::reject();
}

void Tfrm_Bank::btn_exportClick() {
  // Repeats the permission check of the button. Editing is refused because the export walks
  // through the dataset and would leave the open row.
  if (!mayExportCardNumbers || isEditing()) return;
  if (!ui::confirm(text("Die Kartennummern dieser Adresse werden unverschlüsselt in eine Datei geschrieben. Jeder, "
                        "der die Datei lesen kann, sieht sie. Möchten Sie fortfahren?")))
    return;
  database::FileRequest request;
  request.kind = database::FileRequest::Save;
  request.title = text("Kartennummern exportieren");
  request.filter = text("Textdateien") + QStringLiteral("|*.txt");
  request.defaultExtension = QStringLiteral("txt");
  const QString fileName = database::chooseFile(this, request);
  // No file name means the user gave up the choice, so nothing is read or written.
  if (fileName.isEmpty()) return;
  const CardNumberExport done = exportCardNumbers(*data_.BANK, keyName(), fileName);
  if (!done.error.isEmpty()) {
    ui::messageDlg(done.error, ui::MessageKind::Error, ui::Button::Ok);
    return;
  }
  QString report = text("%1 Kartennummern wurden in die Datei geschrieben.").arg(done.written);
  // Cards left out turn the report into a warning. With 3 readable cards and 1 unreadable, the
  // user sees both counts; with none unreadable, only the first line appears, as plain
  // information.
  if (done.unreadable > 0)
    report +=
        u'\n' + text("%1 Kartennummern konnten mit dem Schlüssel dieses Mandanten nicht gelesen werden und fehlen.")
                    .arg(done.unreadable);
  ui::messageDlg(report, done.unreadable > 0 ? ui::MessageKind::Warning : ui::MessageKind::Information, ui::Button::Ok);
}

}  // namespace velmora::desk
