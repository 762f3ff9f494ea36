/*
 * Builds and runs the dialog in which a contact person is entered, changed and saved. Most fields
 * are bound through ds_apdata to the current row of TDATA.AP, while salutation, priority and the
 * birthday checkbox are plain widgets that BeginEdit or BeginNew fills and code writes back. The
 * owner constructs the form, connects the scripts, calls BeginEdit or BeginNew to bring the
 * dataset into an editing state and then shows the dialog. Saving posts the row and afterwards
 * applies the priority rule and the birthday appointment. Accepting and rejecting both end in
 * done, which fires the closing script event.
 */
#include "desk/contactpersons/frm_ansprechpartner.h"

#include "core/log/logged_call.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "core/strconv/email_phone.h"
#include "database/datamodule/data_module.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "database/strings/direct_mru.h"
#include "database/strings/strings_data.h"
#include "database/strings/upper_first_char.h"
#include "database/users/velm_user.h"
#include "desk/contactpersons/birthday_reminder.h"
#include "desk/contactpersons/contact_person_priority.h"
#include "desk/contactpersons/salutation_picture.h"
#include "desk/helpers/bubble_helpers.h"
#include "platform/dataset/count_rows.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_combo_box.h"
#include "platform/dataset/widgets/db_date_edit.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/dataset/widgets/db_memo.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

// The name under which this form's scripts run; connectScripts and each fired event must use the
// same one.
const QString kPartner = QStringLiteral("Partner");
// GEBURTSTAG holds this date when no birthday was entered.
const QDate kNoBirthday(1899, 1, 1);

QString text(const char* source) { return ui::translate(source); }

QString field(const dataset::Dataset& set, const char* name) { return set.fieldByName(QLatin1String(name)).asString(); }

void setField(dataset::Dataset& set, const char* name, const db::Value& value) {
  set.fieldByName(QLatin1String(name)).setValue(value);
}

// True while a row has changes that can still be posted or cancelled. A closed dataset gives false
// without its state being asked.
bool editingState(const dataset::Dataset& set) {
  return set.Active() &&
         (set.State() == dataset::DatasetState::dsEdit || set.State() == dataset::DatasetState::dsInsert);
}

// The index follows the order of the items in ap_prior: 0 is "keine" and gives N, 1 and 2 give the
// digits. An index of -1, with nothing selected, also gives N. Whoever reorders the items must
// change this function and indexOfPrior with them.
QChar priorOfIndex(int index) { return index == 1 ? u'1' : index == 2 ? u'2' : u'N'; }

int indexOfPrior(const QString& prior) {
  if (prior == QLatin1String("N")) return 0;
  if (prior == QLatin1String("1")) return 1;
  return 2;
}

}  // namespace

Tfrm_Ansprechpartner::Tfrm_Ansprechpartner(database::TDATA& addressData, database::TSYSTEMDATA& session,
                                           const core::TvelmOptions& options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      data_(addressData),
      session_(session),
      options_(options),
      strings_(std::make_unique<database::TIBData>()) {
  setObjectName(QStringLiteral("frm_Ansprechpartner"));
  setWindowTitle(text("Ansprechpartner"));
  scripter_.setObjectName(QStringLiteral("velmScript"));
  // The lists get their transaction through this callback, which refers to the session; the
  // session must therefore outlive the form.
  strings_->setTransactionSource([&session] { return session.IBOTransaction(); });
  ds_apdata = new dataset::DataSource(data_.AP, this);
  ds_apdata->setObjectName(QStringLiteral("ds_apdata"));
  // The default shows a bubble beside the control. It is a replaceable callback, and btn_saveClick
  // also copes with an empty one.
  bubble = [](QWidget* at, const QString& title, const QString& message) {
    if (at) ShowBubbleBesideControl(*at, title, message);
  };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  // The order counts: the header and the button bar add themselves to the dialog's layout, which
  // column has to be by then, and buildPages wires the name fields that buildPersonPart creates.
  // InitControls comes last because it fills widgets of all these parts.
  core::logFailures(" Tfrm_Ansprechpartner.FormCreate", [&] {
    buildHeader();
    column->addWidget(buildPersonPart());
    buildPages();
    column->addWidget(pages, 1);
    buildButtons();
    InitControls();
  });
  // Connected after the build, since ds_apdataDataChange writes to labels and buttons without
  // checking that they exist.
  connect(ds_apdata, &dataset::DataSource::refreshControls, this, &Tfrm_Ansprechpartner::ds_apdataDataChange);
  resize(620, 640);
}

Tfrm_Ansprechpartner::~Tfrm_Ansprechpartner() {
  // The scripts service may still point at scripter_, a member that goes with the form. The
  // pointer is cleared only while it is this form's, so that a component set by somebody else
  // stays in place.
  core::TvelmScripts* scripts = core::GetScriptsService();
  if (scripts != nullptr && scripts->ScriptComp == &scripter_) scripts->ScriptComp = nullptr;
}

// Makes a bound edit: its text belongs to the named field of the current AP row, so btn_saveClick
// needs no code of its own for it. The parent widget owns the edit, and length limits what can be
// typed.
dataset::DBEdit* Tfrm_Ansprechpartner::edit(QWidget* parent, const char* name, const char* fieldName, int length) {
  auto* e = new dataset::DBEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setDataSource(ds_apdata);
  e->setDataField(QLatin1String(fieldName));
  e->setMaxLength(length);
  return e;
}

void Tfrm_Ansprechpartner::buildHeader() {
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("Panel1"));
  img_anrede = new QLabel(header);
  img_anrede->setObjectName(QStringLiteral("img_anrede"));
  img_anrede->setFixedSize(48, 48);
  img_anrede->setScaledContents(true);
  lbl_name = new QLabel(header);
  lbl_name->setObjectName(QStringLiteral("lbl_name"));
  QFont big = lbl_name->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 3);
  lbl_name->setFont(big);
  lbl_firma = new QLabel(header);
  lbl_firma->setObjectName(QStringLiteral("lbl_firma"));
  btn_customize = new QToolButton(header);
  btn_customize->setObjectName(QStringLiteral("btn_customize"));
  btn_customize->setText(QStringLiteral("C"));
  // The script form designer is not part of the program yet.
  btn_customize->setEnabled(false);
  auto* texts = new QVBoxLayout;
  texts->addWidget(lbl_firma);
  texts->addWidget(lbl_name);
  auto* row = new QHBoxLayout(header);
  row->addWidget(img_anrede);
  row->addLayout(texts, 1);
  row->addWidget(btn_customize, 0, Qt::AlignTop);
  // The cast relies on the constructor having given the dialog a QVBoxLayout; another kind of
  // layout there would break it here and in buildButtons.
  static_cast<QVBoxLayout*>(layout())->addWidget(header);
}

// Creates the fields above the tabs, lays them out and wires their signals. The widgets hang on
// the returned panel, which the constructor puts into the dialog, so Qt frees them with it.
QWidget* Tfrm_Ansprechpartner::buildPersonPart() {
  auto* part = new QWidget(this);
  part->setObjectName(QStringLiteral("Panel_Person"));
  ap_anrede = new QComboBox(part);
  ap_anrede->setObjectName(QStringLiteral("ap_anrede"));
  // The positions carry meaning: applySalutation stores GESCHLECHT 1 for index 1 and 0 for the
  // rest, and BeginEdit selects by the same rule.
  ap_anrede->addItems({text("Herr"), text("Frau")});
  DBComboBox1 = new dataset::DBComboBox(part);
  DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
  DBComboBox1->setDataSource(ds_apdata);
  DBComboBox1->setDataField(QStringLiteral("TITEL"));
  DBComboBox1->addItems({QStringLiteral("Dr."), QStringLiteral("Dr. med."), QStringLiteral("Prof. Dr."),
                         QStringLiteral("Prof."), QStringLiteral("Dipl. Ing."), QStringLiteral("Ing."),
                         QStringLiteral("von")});
  vorname = edit(part, "vorname", "VORNAME", 100);
  nachname = edit(part, "nachname", "NACHNAME", 100);
  ap_tel = edit(part, "ap_tel", "DURCHWAHL", 100);
  ap_fax = edit(part, "ap_fax", "APTELEFAX", 100);
  ap_handy = edit(part, "ap_handy", "APHANDY", 100);
  DBEdit6 = edit(part, "DBEdit6", "APEMAIL", 100);
  btn_call_tel = ui::button(part, "btn_call_tel", "Ansprechpartner anrufen");
  btn_call_handy = ui::button(part, "btn_call_handy", "Ansprechpartner anrufen");
  btn_mail = ui::button(part, "btn_mail", "eMail schreiben");
  DBComboBox2 = new dataset::DBComboBox(part);
  DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
  DBComboBox2->setDataSource(ds_apdata);
  DBComboBox2->setDataField(QStringLiteral("ZUERREICHEN"));
  DBComboBox2->addItems(
      {text("vormittags"), text("nachmittags"), text("früh am morgen"), text("abends nach 18:00"), text("mittwochs")});
  ap_prior = new QComboBox(part);
  ap_prior->setObjectName(QStringLiteral("ap_prior"));
  ap_prior->addItems({text("keine"), text("1."), text("2.")});
  // The checkbox runs against its column: checked is stored as USEGEBURTSTAG 0, unchecked as 1. It
  // is therefore not bound to ds_apdata but translated in BeginEdit and btn_saveClick.
  chkusebith = new QCheckBox(text("Geburtstag"), part);
  chkusebith->setObjectName(QStringLiteral("chkusebith"));
  birthday = new dataset::DBDateEdit(part);
  birthday->setObjectName(QStringLiteral("birthday"));
  birthday->setDataSource(ds_apdata);
  birthday->setDataField(QStringLiteral("GEBURTSTAG"));
  birthday->setCalendarPopup(true);
  Abteilung = new database::tvelmDirectDBMRU(part);
  Abteilung->setObjectName(QStringLiteral("Abteilung"));
  Abteilung->setDataField(QStringLiteral("APABTEILUNG"));
  Abteilung->ObjectID = 7;
  Abteilung->Caption = text("Abteilungen");
  Abteilung->Prompt = text("Bitte geben Sie eine neue Abteilung ein:");
  tvelmDirectDBMRU1 = new database::tvelmDirectDBMRU(part);
  tvelmDirectDBMRU1->setObjectName(QStringLiteral("tvelmDirectDBMRU1"));
  tvelmDirectDBMRU1->setDataField(QStringLiteral("POSI"));
  tvelmDirectDBMRU1->ObjectID = 11;
  tvelmDirectDBMRU1->Caption = text("Positionen");
  tvelmDirectDBMRU1->Prompt = text("Bitte gebe eine neue Position ein:");
  // Both lists share the one TIBData object, which the form owns; they are handed a plain pointer.
  for (database::tvelmDirectDBMRU* list : {Abteilung, tvelmDirectDBMRU1}) {
    list->StringData = strings_.get();
    list->setDataSource(ds_apdata);
  }

  // The stretch lets the field take the spare width while the button keeps its own.
  auto withButton = [part](QWidget* field, QWidget* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    if (button) row->addWidget(button);
    return row;
  };
  auto* grid = new QFormLayout(part);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* salutation = new QHBoxLayout;
  salutation->addWidget(ap_anrede);
  salutation->addWidget(new QLabel(text("Titel"), part));
  salutation->addWidget(DBComboBox1, 1);
  grid->addRow(text("Anrede"), salutation);
  grid->addRow(text("Vorname"), vorname);
  grid->addRow(text("Nachname"), nachname);
  grid->addRow(text("Abteilung"), Abteilung);
  grid->addRow(text("Position"), tvelmDirectDBMRU1);
  grid->addRow(text("Durchwahl"), withButton(ap_tel, btn_call_tel));
  grid->addRow(text("Telefax"), ap_fax);
  grid->addRow(text("Handy"), withButton(ap_handy, btn_call_handy));
  grid->addRow(text("eMail"), withButton(DBEdit6, btn_mail));
  grid->addRow(text("am besten zu erreichen"), DBComboBox2);
  auto* priorAndBirthday = new QHBoxLayout;
  priorAndBirthday->addWidget(ap_prior);
  priorAndBirthday->addStretch();
  priorAndBirthday->addWidget(chkusebith);
  priorAndBirthday->addWidget(birthday);
  grid->addRow(text("Priorität"), priorAndBirthday);

  // activated comes only from a choice of the user, not from setCurrentIndex. BeginEdit and
  // BeginNew therefore call applySalutation themselves after selecting the index.
  connect(ap_anrede, &QComboBox::activated, this, &Tfrm_Ansprechpartner::ap_anredeChange);
  // clicked is likewise not emitted by setChecked, which is why showBirthday enables the date
  // field itself.
  connect(chkusebith, &QCheckBox::clicked, this, &Tfrm_Ansprechpartner::chkusebithClick);
  // textChanged also reports text set by code, such as a loaded row or an offered prefix, so the
  // call buttons follow the content of the field in each case.
  for (QLineEdit* number : {static_cast<QLineEdit*>(ap_tel), static_cast<QLineEdit*>(ap_handy)})
    connect(number, &QLineEdit::textChanged, this, &Tfrm_Ansprechpartner::ds_apdataDataChange);
  // The callback is read at the click and not at the connect, because the owner sets dial only
  // after the form is constructed.
  connect(btn_call_tel, &QPushButton::clicked, this, [this] {
    if (dial) dial(ap_tel->text());
  });
  connect(btn_call_handy, &QPushButton::clicked, this, [this] {
    if (dial) dial(ap_handy->text());
  });
  connect(btn_mail, &QPushButton::clicked, this, [this] {
    if (writeMail) writeMail(DBEdit6->text());
  });
  // The focus events of these two fields reach eventFilter, which offers the phone prefix of the
  // other one.
  for (QWidget* phone : {static_cast<QWidget*>(ap_tel), static_cast<QWidget*>(ap_fax)}) phone->installEventFilter(this);
  // Opening the picker starts it on today.
  birthday->installEventFilter(this);
  return part;
}

// Builds the three tabs for private data, deputy and note. Their fields are bound to the same AP
// row as the person part, so a single post stores everything together.
void Tfrm_Ansprechpartner::buildPages() {
  pages = new QTabWidget(this);
  pages->setObjectName(QStringLiteral("pages"));

  auto* privat = new QWidget(pages);
  privat->setObjectName(QStringLiteral("Privat"));
  ApFirma = edit(privat, "ApFirma", "APFIRMA", 100);
  ApStr = edit(privat, "ApStr", "APSTR", 100);
  ApPLZ = edit(privat, "ApPLZ", "APPLZ", 100);
  ApOrt = edit(privat, "ApOrt", "APORT", 100);
  // Gets no items here; InitControls fills them from DB_ADRART.
  ap_adrart = new dataset::DBComboBox(privat);
  ap_adrart->setObjectName(QStringLiteral("ap_adrart"));
  ap_adrart->setDataSource(ds_apdata);
  ap_adrart->setDataField(QStringLiteral("APADRART"));
  ApPrvTel = edit(privat, "ApPrvTel", "APPRVTEL", 250);
  ApPrvFax = edit(privat, "ApPrvFax", "APPRVFAX", 250);
  ApInternet = edit(privat, "ApInternet", "APINTERNET", 100);
  ApPrvHobby = edit(privat, "ApPrvHobby", "APPRVHOBBY", 250);
  ApPrvEMail = edit(privat, "ApPrvEMail", "APPRVEMAIL", 250);
  auto* privatForm = new QFormLayout(privat);
  privatForm->addRow(text("Firma"), ApFirma);
  privatForm->addRow(text("Straße"), ApStr);
  auto* place = new QHBoxLayout;
  place->addWidget(ApPLZ);
  place->addWidget(ApOrt, 3);
  privatForm->addRow(text("PLZ / Ort"), place);
  privatForm->addRow(text("Adressart"), ap_adrart);
  privatForm->addRow(text("Telefon privat"), ApPrvTel);
  privatForm->addRow(text("Telefax privat"), ApPrvFax);
  privatForm->addRow(text("eMail privat"), ApPrvEMail);
  privatForm->addRow(text("Internet"), ApInternet);
  privatForm->addRow(text("Hobbys"), ApPrvHobby);
  pages->addTab(privat, text("Privat"));

  auto* deputy = new QWidget(pages);
  deputy->setObjectName(QStringLiteral("Vertretung"));
  Vertreter = edit(deputy, "Vertreter", "VERTRETER", 100);
  ApVStr = edit(deputy, "ApVStr", "APVSTR", 250);
  ApVPLZ = edit(deputy, "ApVPLZ", "APVPLZ", 250);
  ApVOrt = edit(deputy, "ApVOrt", "APVORT", 250);
  ApVTel = edit(deputy, "ApVTel", "APVTEL", 250);
  ApVFax = edit(deputy, "ApVFax", "APVFAX", 250);
  ApVEMail = edit(deputy, "ApVEMail", "APVEMAIL", 250);
  ApVNote = edit(deputy, "ApVNote", "APVNOTE", 250);
  auto* deputyForm = new QFormLayout(deputy);
  deputyForm->addRow(text("Vertreter"), Vertreter);
  deputyForm->addRow(text("Straße"), ApVStr);
  auto* deputyPlace = new QHBoxLayout;
  deputyPlace->addWidget(ApVPLZ);
  deputyPlace->addWidget(ApVOrt, 3);
  deputyForm->addRow(text("PLZ / Ort"), deputyPlace);
  deputyForm->addRow(text("Telefon"), ApVTel);
  deputyForm->addRow(text("Telefax"), ApVFax);
  deputyForm->addRow(text("eMail"), ApVEMail);
  deputyForm->addRow(text("Notiz"), ApVNote);
  pages->addTab(deputy, text("Vertretung"));

  auto* note = new QWidget(pages);
  note->setObjectName(QStringLiteral("Notiz"));
  ApMem = new dataset::DBMemo(note);
  ApMem->setObjectName(QStringLiteral("ApMem"));
  ApMem->setDataSource(ds_apdata);
  ApMem->setDataField(QStringLiteral("APMEM"));
  auto* noteLayout = new QVBoxLayout(note);
  noteLayout->addWidget(ApMem);
  pages->addTab(note, text("Notiz"));

  // Typing help: a name, address or deputy field of one character gets it in upper case.
  for (dataset::DBEdit* typed : {vorname, nachname, ApFirma, ApStr, ApOrt, Vertreter, ApVStr, ApVOrt})
    connect(typed, &QLineEdit::textEdited, this, [this, typed] {
      // textEdited comes only from typing, not from setText, so names loaded from a row are left
      // as they are. The option is read at each edit.
      if (options_.UseKeyAssist) database::UpperFirstCharEdit(typed);
    });
}

void Tfrm_Ansprechpartner::buildButtons() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("area_btn"));
  btn_cancel = ui::button(bar, "btn_cancel", "Zurück");
  btn_save = ui::button(bar, "btn_save", "Weiter");
  // Enter in a field thus triggers the save.
  btn_save->setDefault(true);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  row->addWidget(btn_cancel);
  row->addWidget(btn_save);
  static_cast<QVBoxLayout*>(layout())->addWidget(bar);
  // Neither button is tied to accept or reject directly: the slots first check, ask or post, and
  // may leave the form open.
  connect(btn_save, &QPushButton::clicked, this, &Tfrm_Ansprechpartner::btn_saveClick);
  connect(btn_cancel, &QPushButton::clicked, this, &Tfrm_Ansprechpartner::btn_cancelClick);
}

void Tfrm_Ansprechpartner::InitControls() {
  btn_customize->setVisible(options_.CMode == 1);
  // Clearing and refilling would change the text shown, so it is kept here and put back after the
  // loop.
  const QString type = ap_adrart->currentText();
  ap_adrart->clear();
  dataset::Dataset& types = *data_.DB_ADRART;
  // The loop moves the cursor of the data module's own DB_ADRART dataset and leaves it at the end.
  // A closed dataset is opened and stays open.
  core::logFailures("Tfrm_Ansprechpartner.InitControls", [&] {
    if (!types.Active()) types.Open();
    for (types.First(); !types.Eof(); types.Next()) ap_adrart->addItem(field(types, "ADRARTBEZ"));
  });
  ap_adrart->setCurrentText(type);
  core::logFailures("Tfrm_Ansprechpartner.InitControls", [this] { Abteilung->RefreshItems(); });
  // Gives labels and buttons a first state; the signal that does this later is connected only
  // after the constructor has built everything.
  ds_apdataDataChange();
}

bool Tfrm_Ansprechpartner::isEditing() const { return editingState(*data_.AP); }

// Puts the current person into edit state and fills the plain widgets from the row. AP must be
// open and on a person, which ShowContactPersonForm checks; it also catches an Edit that throws
// and cancels what is left open.
void Tfrm_Ansprechpartner::BeginEdit() {
  dataset::Dataset& ap = *data_.AP;
  ap.Edit();
  const db::Value gender = ap.fieldByName(QStringLiteral("GESCHLECHT")).value();
  // Null and 0 select "Herr", any other number "Frau".
  ap_anrede->setCurrentIndex(!gender.isNull() && gender.toInt() != 0 ? 1 : 0);
  ap_prior->setCurrentIndex(indexOfPrior(field(ap, "PRIOR")));
  const db::Value use = ap.fieldByName(QStringLiteral("USEGEBURTSTAG")).value();
  // 0 is the value for a used birthday; 1 and null both leave the box unchecked and the date
  // disabled.
  showBirthday(!use.isNull() && use.toInt() == 0);
  // Comes after Edit and after the index is set, as it writes GESCHLECHT from that index: a null
  // in the row becomes 0 here.
  applySalutation();
  ds_apdataDataChange();
}

// Inserts a row for the current address and presets it. Nothing is stored until btn_saveClick
// posts, so leaving the form only has to cancel the insert.
void Tfrm_Ansprechpartner::BeginNew() {
  dataset::Dataset& adresse = *data_.ADRESSE;
  const int adressId = data_.CurrentAdressId();
  // Counted before the insert, so the new person is not included: 0 rows give priority 1, one row
  // gives 2, two or more give N.
  const auto existing =
      dataset::countRows(*session_.IBOTransaction(), QStringLiteral("select AP_ID from AP where ADRESS_ID = :ID"),
                         {{QStringLiteral("ID"), adressId}});
  data_.DoSQL_AP(-1, 0);
  dataset::Dataset& ap = *data_.AP;
  ap.Insert();
  setField(ap, "ADRESS_ID", adressId);
  // The company's numbers serve as starting values only, read from the current ADRESSE row; the
  // user can overwrite them before saving.
  if (options_.UsePhoneAP) {
    setField(ap, "DURCHWAHL", field(adresse, "TELEFON"));
    setField(ap, "APEMAIL", field(adresse, "EMAIL"));
    setField(ap, "APTELEFAX", field(adresse, "TELEFAX"));
  }
  const QChar prior = priorityOfNewContactPerson(int(existing));
  setField(ap, "PRIOR", QString(prior));
  // 1 marks the birthday as not used although a date is set next. The reminder looks at this flag
  // first, so today's date makes no appointment.
  setField(ap, "USEGEBURTSTAG", 1);
  setField(ap, "GEBURTSTAG", QDate::currentDate());
  showBirthday(false);
  // The index has to be set before applySalutation, which stores GESCHLECHT 0 for it and shows the
  // matching picture.
  ap_anrede->setCurrentIndex(0);
  applySalutation();
  ap_prior->setCurrentIndex(indexOfPrior(QString(prior)));
  ds_apdataDataChange();
}

// Changes the widgets only; the flag reaches the row when btn_saveClick writes USEGEBURTSTAG.
void Tfrm_Ansprechpartner::showBirthday(bool used) {
  chkusebith->setChecked(used);
  birthday->setEnabled(used);
}

// Shows the picture for the selected index and, while a row is being edited, stores the choice at
// once. Outside an editing state only the picture changes, since the field could not be written.
void Tfrm_Ansprechpartner::applySalutation() {
  const bool miss = ap_anrede->currentIndex() == 1;
  img_anrede->setPixmap(salutationPicture(miss));
  if (isEditing()) setField(*data_.AP, "GESCHLECHT", miss ? 1 : 0);
}

void Tfrm_Ansprechpartner::ap_anredeChange() { applySalutation(); }

// Only the date field follows the click; unchecking keeps the date in the row.
void Tfrm_Ansprechpartner::chkusebithClick() { birthday->setEnabled(chkusebith->isChecked()); }

// Brings labels and buttons in line with the current row. It runs on a refresh of the data source,
// on a changed phone number and by direct calls, the first one from the constructor, so it must
// cope with closed datasets.
void Tfrm_Ansprechpartner::ds_apdataDataChange() {
  const dataset::Dataset& ap = *data_.AP;
  const dataset::Dataset& adresse = *data_.ADRESSE;
  lbl_name->setText(ap.Active() ? field(ap, "APINFONAME1") : QString());
  lbl_firma->setText(text("Ansprechpartner für ") + (adresse.Active() ? field(adresse, "FIRMA") : QString()));
  const bool rows = ap.Active() && !ap.IsEmpty();
  // A call button needs the telephony and a number in its field.
  btn_call_tel->setEnabled(static_cast<bool>(dial) && rows && !ap_tel->text().trimmed().isEmpty());
  // Blanks do not count as a number, and without a dial callback the button stays disabled
  // whatever the field holds.
  btn_call_handy->setEnabled(static_cast<bool>(dial) && rows && !ap_handy->text().trimmed().isEmpty());
  btn_mail->setEnabled(static_cast<bool>(writeMail) && rows);
}

// Looks at events before the watched field handles them and then passes them on, so focus and
// mouse work as usual.
bool Tfrm_Ansprechpartner::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // The field getting the focus is the one to be filled, the other one supplies the prefix.
    if (watched == ap_tel) offerPrefix(ap_tel, ap_fax);
    if (watched == ap_fax) offerPrefix(ap_fax, ap_tel);
  }
  // A date at the minimum counts as not entered and becomes today; any other date stays. A
  // disabled field is left alone.
  if (watched == birthday && event->type() == QEvent::MouseButtonPress && birthday->isEnabled() &&
      birthday->date() == birthday->minimumDate())
    birthday->setDate(QDate::currentDate());
  return QDialog::eventFilter(watched, event);
}

// Puts the phone prefix of one field into the other. It acts only if the target is empty, the
// source is not and a row is being edited, so a number already there is not overwritten.
void Tfrm_Ansprechpartner::offerPrefix(dataset::DBEdit* empty, const dataset::DBEdit* other) {
  if (!empty->text().isEmpty() || other->text().isEmpty() || !isEditing()) return;
  const QString prefix = strconv::GetPhonePrefix(other->text());
  if (prefix.isEmpty()) return;
  // Everything but ap_tel is taken for the fax field, so only these two edits may be passed as the
  // target.
  setField(*data_.AP, empty == ap_tel ? "DURCHWAHL" : "APTELEFAX", prefix);
  empty->setText(prefix);
  // The cursor goes behind the prefix, so that the user can type on from there.
  empty->setCursorPosition(int(prefix.size()));
}

// ---- scripts ------------------------------------------------------------------

void Tfrm_Ansprechpartner::connectScripts() {
  core::TvelmScripts* scripts = core::GetScriptsService();
  // Connects once: a scriptEvent already set is kept, and without a running script engine it stays
  // empty. The two events below are then fired all the same, but do nothing.
  if (!scriptEvent && scripts != nullptr && scripts->GetvmExec()) {
    try {
      scripts->ScriptComp = &scripter_;
      scripter_.addObject(QStringLiteral("PartnerData"), ds_apdata);
      scripts->ScriptObjectName = kPartner;
      // Assigned as the last step of the try block, so that a failure before it leaves scriptEvent
      // empty and later events are skipped.
      scriptEvent = [this](const QString& event) {
        core::TvelmScripts* current = core::GetScriptsService();
        if (current == nullptr) return false;
        // Set again for each event, because the service has a single ScriptComp that may point
        // elsewhere by then.
        current->ScriptComp = &scripter_;
        return current->ExecuteEvent(kPartner, event);
      };
    } catch (const std::exception& e) {
      core::ConsoleScriptError(e, QStringLiteral("Tfrm_Ansprechpartner.ConnectScripts"));
    }
  }
  // ShowContactPersonForm connects the scripts before BeginEdit or BeginNew, so these two events
  // run before the row is in an editing state.
  fireScript("OnLoad");
  fireScript("OnInit");
}

// A script's failure is reported and the form goes on.
void Tfrm_Ansprechpartner::fireScript(const char* event) {
  if (!scriptEvent) return;
  const QString name = QLatin1String(event);
  try {
    // A result of false is only logged; the caller goes on just as after a success.
    if (!scriptEvent(name))
      core::ConsoleLog(QStringLiteral("velmScript Partner - ") + name + QStringLiteral(" execute=false"), 1);
  } catch (const std::exception& e) {
    core::ConsoleScriptError(e, QStringLiteral("Partner.") + name);
  }
}

// ---- saving and leaving ------------------------------------------------------------

void Tfrm_Ansprechpartner::btn_saveClick() {
  dataset::Dataset& ap = *data_.AP;
  // The surname is required, and blanks alone do not count. The form stays open with the edit
  // untouched, so the user can go on typing.
  if (nachname->text().trimmed().isEmpty()) {
    if (bubble)
      bubble(nachname, text("Nachname eingeben."), text("Bitte gebe den Nachnamen Deines Ansprechpartners ein."));
    return;
  }
  // The plain widgets have to be written into the row before the post, as nothing else carries
  // their values over. Outside an editing state the fields cannot be set.
  if (isEditing()) {
    applySalutation();
    setField(ap, "USEGEBURTSTAG", chkusebith->isChecked() ? 0 : 1);
    setField(ap, "PRIOR", QString(priorOfIndex(ap_prior->currentIndex())));
  }
  // The post writes the person's numbers into the phone index (while the
  // option UseCTI is on) for new and changed persons alike, so that callers
  // are recognised.
  try {
    // AfterWrite belongs to the same try: if either step throws, the failure is answered, saved_
    // stays false and the follow-up steps below are left out.
    ap.Post();
    session_.AfterWrite();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_Ansprechpartner.btn_saveClick"));
    answerPostFailure();
    return;
  }
  // Set only once both steps have succeeded, because ShowContactPersonForm returns this value to
  // its caller.
  saved_ = true;
  fireScript("OnUpdate");

  // The values for the follow-up steps come from the row and not from the widgets, so they match
  // what was posted.
  const int apId = ap.fieldByName(QStringLiteral("AP_ID")).value().toInt();
  const int adressId = ap.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();
  const QString prior = field(ap, "PRIOR");
  BirthdayPerson person;
  person.adressId = adressId;
  person.apId = apId;
  person.vorname = field(ap, "VORNAME");
  person.nachname = field(ap, "NACHNAME");
  const db::Value use = ap.fieldByName(QStringLiteral("USEGEBURTSTAG")).value();
  // The same reversed reading as in BeginEdit: 0 is used, 1 and null are not.
  person.useBirthday = !use.isNull() && use.toInt() == 0;
  person.birthday = ap.fieldByName(QStringLiteral("GEBURTSTAG")).asDate();
  person.owner = session_.UserManager().User();

  // Must follow the post, since the rule counts stored persons and acts only from two holders on,
  // the saved one among them. An empty PRIOR is taken as N, for which the rule changes nothing.
  applyPriorityRule(data_, prior.isEmpty() ? u'N' : prior.at(0), apId, adressId);
  if (options_.AddBirthday)
    core::logFailures("Tfrm_Ansprechpartner.AddBirthday", [&] { updateBirthdayReminder(data_, person); });
  // The post has ended the editing state and the result is Accepted, so done closes without a
  // question.
  accept();
}

// Ends the form after a failed save. The pending change is cancelled first, so that AP does not
// stay in an editing state. It closes with accept, which spares the user the question in done;
// that nothing was saved shows in saved(), not in the dialog result.
void Tfrm_Ansprechpartner::answerPostFailure() {
  if (isEditing()) data_.AP->Cancel();
  ui::WaitCursor wait(Qt::BusyCursor);
  database::answerConcurrentChange();
  accept();
}

void Tfrm_Ansprechpartner::btn_cancelClick() {
  if (!ui::confirm(text("Änderungen zurücksetzen?"))) return;
  // Cancelling before reject takes the row out of its editing state, so done does not ask the same
  // question again. Answering No leaves form and edit as they were.
  if (isEditing()) data_.AP->Cancel();
  reject();
}

void Tfrm_Ansprechpartner::done(int result) {
  // The title bar and Escape leave as "Zurück" does.
  if (result != QDialog::Accepted && isEditing()) {
    // Returning without calling the base keeps the dialog open and the edit alive.
    if (!ui::confirm(text("Änderungen zurücksetzen?"))) return;
    data_.AP->Cancel();
  }
  // The flag is set before the event is fired, so a script that closes the form itself does not
  // set off OnEnd a second time.
  if (!closing_) {
    closing_ = true;
    fireScript("OnEnd");
  }
  // Comes last, as it hides the dialog and ends exec; OnEnd has run by then.
  QDialog::done(result);
}

}  // namespace velmora::desk
