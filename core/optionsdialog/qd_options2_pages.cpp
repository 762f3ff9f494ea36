// The pages of the options dialog and their controls, in the form's order.
#include "core/branding/brand_string.h"
#include "core/optionsdialog/check_list.h"
#include "core/optionsdialog/option_lists.h"
#include "core/optionsdialog/qd_options2.h"
#include "platform/ui/translate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmora::core {

namespace {

using ui::translate;

// Builds a widget from the forwarded constructor arguments and sets its object name, so that it
// can be looked up even where no member holds it, as with SpeedButton1. Without a parent argument
// the result belongs to nobody yet; the widget whose layout, tab or scroll area takes it in
// becomes its owner, so a control that is created must also be placed.
template <typename Widget, typename... Args>
Widget* named(const char* name, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)...);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Fills a non-editable combo box with translated entries. The German text is the key given to
// translate, so what the user sees can change with the language while the position does not; code
// that reads the choice should go by the index. An empty list, as for stdprinter and
// msoutlookmanfld, gives a box without a current entry, index -1.
QComboBox* pickList(const char* name, const QStringList& germanItems) {
  auto* box = named<QComboBox>(name);
  box->setEditable(false);  // a pick list: no free text
  // The byte array from toUtf8 lives until the end of the whole addItem statement, so the pointer
  // stays valid while translate reads it.
  for (const QString& item : germanItems) box->addItem(translate(item.toUtf8().constData()));
  return box;
}

// The title is translated here, so callers pass the German text and not a translated one. Adding
// content to the layout makes it a child of the box, which is how the check lists made with a null
// parent get their owner.
QGroupBox* group(const char* title, QWidget* content) {
  auto* box = new QGroupBox(translate(title));
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(content);
  return box;
}

// Two radio buttons in a group of their own.
QWidget* radioPair(QRadioButton* first, QRadioButton* second, QWidget* owner) {
  // The callers pass the dialog as owner, so the button group lives as long as the dialog does. A
  // QButtonGroup is exclusive by default: checking one button unchecks the other, and a second
  // pair on the same page is not affected. The group does not own the buttons; the row does, once
  // its layout has them.
  auto* buttons = new QButtonGroup(owner);
  buttons->addButton(first);
  buttons->addButton(second);
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  // The surrounding group box or form brings margins of its own; a second set would indent the
  // buttons.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(first);
  layout->addWidget(second);
  layout->addStretch();
  return row;
}

// Rich text is set outright instead of leaving the detection to Qt, so an anchor is drawn as a
// link whatever the text looks like. A click emits linkActivated with the href; setting the text
// and connecting the signal is left to the caller.
QLabel* linkLabel(const char* name) {
  auto* label = named<QLabel>(name);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  return label;
}

// Takes the place of %s in translated sentences. The replacement is made after translate, so the
// lookup key stays the same whatever the product is called.
QString productName() { return GetBrandString(7, QStringLiteral("Velmora")); }

}  // namespace

// The order of these calls is the page index that showPages takes, counted from 0: "Umgebung" is
// 0, "Desktop-Schemas" 5, "MS Office" 7 and "velmScript" 9. Inserting or moving a page shifts the
// numbers that callers pass. The environment page also has to exist before the office version
// changes, because that handler writes to MSInfo. addTab makes the tab widget the owner of the
// page.
void Tqd_options2::buildPages() {
  PageControl1->addTab(buildEnvironmentPage(), translate("Umgebung"));
  PageControl1->addTab(buildBehaviourPage(), translate("Verhalten"));
  PageControl1->addTab(buildMailPage(), translate("Freies eMail"));
  PageControl1->addTab(buildAssistantPage(), translate("Assistent"));
  PageControl1->addTab(buildDuplicatePage(), translate("Dubletten Check"));
  PageControl1->addTab(buildDesktopSchemesPage(), translate("Desktop-Schemas"));
  PageControl1->addTab(buildCtiPage(), translate("CTI"));
  PageControl1->addTab(buildOfficePage(), translate("MS Office"));
  PageControl1->addTab(buildSystemPage(), translate("System"));
  PageControl1->addTab(buildScriptPage(), translate("velmScript"));
}

// Creates the controls, lays them out and connects them last. Filling an empty pick list moves its
// index from -1 to 0 and emits currentIndexChanged, so with an earlier connection faxserviceChange
// would run while the page is half built.
QWidget* Tqd_options2::buildEnvironmentPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  faxservice = pickList("faxservice", optionsdialog::faxServiceItems());
  stdprinter = pickList("stdprinter", {});
  printabsender = named<QCheckBox>("printabsender", translate("Absenderzeile bei Etiketten drucken"));
  land_cur = named<QComboBox>("land_cur");
  // Unlike the pick lists this box takes free text, so a currency missing from currencyItems can
  // be typed. The entries go in as they are, without translate.
  land_cur->setEditable(true);
  land_cur->addItems(optionsdialog::currencyItems());
  MSInfo = named<QLabel>("MSInfo");
  MSInfo->setTextFormat(Qt::PlainText);
  HTMLabel1 = linkLabel("HTMLabel1");
  // The anchor stays outside the translated pieces, so a translation cannot alter the href that
  // linkActivated reports.
  HTMLabel1->setText(translate("Optional kannst Du die ") + QStringLiteral("<a href=\"OFFICE\">") +
                     translate("Office Einstellungen ändern") + QStringLiteral("</a>."));
  CtiInfo = linkLabel("CtiInfo");
  FaxInfo = linkLabel("FaxInfo");
  form->addRow(translate("Fax-Dienst:"), faxservice);
  // An empty label leaves the first column free, so the control lines up with the fields above and
  // below it.
  form->addRow(QString(), FaxInfo);
  form->addRow(translate("Standarddrucker:"), stdprinter);
  form->addRow(QString(), printabsender);
  form->addRow(translate("Währung:"), land_cur);
  form->addRow(translate("Office:"), MSInfo);
  form->addRow(QString(), HTMLabel1);
  form->addRow(translate("Telefonie:"), CtiInfo);
  connect(faxservice, &QComboBox::currentIndexChanged, this, &Tqd_options2::faxserviceChange);
  connect(HTMLabel1, &QLabel::linkActivated, this, &Tqd_options2::HTMLabel1AnchorClick);
  connect(CtiInfo, &QLabel::linkActivated, this, &Tqd_options2::CtiInfoAnchorClick);
  connect(FaxInfo, &QLabel::linkActivated, this, &Tqd_options2::FaxInfoAnchorClick);
  return page;
}

// Collects check lists, the default address type and the full-text limit in titled boxes inside a
// scroll area, so the page may grow taller than the dialog.
QWidget* Tqd_options2::buildBehaviourPage() {
  using optionsdialog::makeCheckList;
  // Rows are addressed by position, so their order is a contract with the code that loads and
  // saves them: row 1 here is Xtrasearch. An entry inserted in the middle would move the later
  // ones onto the wrong options.
  be_common = makeCheckList(QStringLiteral("be_common"),
                            {QStringLiteral("Eingabehilfen verwenden"),
                             QStringLiteral("Ein Klick auf \"Suchen\" aktualisiert das Suchergebnis"),
                             QStringLiteral("Navigation von Adressen nach Suchergebnis und -sortierung orientieren"),
                             QStringLiteral("Bei Neuanlage von Firmenadressen fragen ob Partner erstellt werden soll."),
                             QStringLiteral("Zusätzliche Adressinformationen nachladen (Umsatz, Bestellprognosse)"),
                             QStringLiteral("Automatisch an Geburtstags-Termine erinnern"),
                             QStringLiteral("Rufnummernvorgabe für neuen Ansprechpartner")},
                            nullptr);
  be_contact = makeCheckList(QStringLiteral("be_contact"),
                             {QStringLiteral("Kontaktinhalte mit Standardschrift anzeigen"),
                              QStringLiteral("Briefe, Faxe und EMails automatisch in Kontakt kopieren")},
                             nullptr);
  // Row 1 is worded the opposite way to its option: ticking it, to see only personal campaigns,
  // saves TAkAll as false.
  be_tak = makeCheckList(QStringLiteral("be_tak"),
                         {QStringLiteral("Telefonaktionen im Team verwenden"),
                          QStringLiteral("Nur persönliche (also zugeteilte) Telefonaktionen anzeigen")},
                         nullptr);
  be_fields = makeCheckList(QStringLiteral("be_fields"),
                            {QStringLiteral("Straße"), QStringLiteral("PLZ"), QStringLiteral("Ort"),
                             QStringLiteral("Telefon"), QStringLiteral("EMail")},
                            nullptr);
  // These three are joined in one button group further down. Checking bemrs, the third, saves
  // StdAdressTyp as 2.
  becorp = named<QRadioButton>("becorp", translate("Firma"));
  bemr = named<QRadioButton>("bemr", translate("Herr"));
  bemrs = named<QRadioButton>("bemrs", translate("Frau"));
  be_email = makeCheckList(QStringLiteral("be_email"),
                           {QStringLiteral("EMail als Anlage (Word-Datei) versenden"),
                            QStringLiteral("Vor dem Schreiben eines freien Briefes alle Word-Dokumente schließen"),
                            QStringLiteral("EMail-Anlagen archivieren")},
                           nullptr);
  be_dok = makeCheckList(QStringLiteral("be_dok"),
                         {QStringLiteral("Dokumente automatisch aktualisieren"),
                          QStringLiteral("Dokumenten-Archiv automatisch bereinigen")},
                         nullptr);
  trm_useown = makeCheckList(QStringLiteral("trm_useown"),
                             {QStringLiteral("Eigene Termin-Symbole verwenden"),
                              QStringLiteral("Aufforderung zum Termine löschen, wenn neuer Termin erstellt wird."),
                              QStringLiteral("Bei Programmstart alte Termine anzeigen"),
                              QStringLiteral("Ansprechpartner Tab anzeigen, wenn Doppelklick auf Termin."),
                              QStringLiteral("Kontakte anzeigen, wenn Doppelklick auf Termin"),
                              QStringLiteral("Erledigte Termine als Kontakt hinterlegen")},
                             nullptr);
  // The currency format: one "#" per digit; both boxes stay hidden, so OK
  // writes back what was loaded.
  const QRegularExpression onlyHashes(QStringLiteral("#*"));
  land_curf1 = named<QLineEdit>("land_curf1");
  land_curf2 = named<QLineEdit>("land_curf2");
  for (QLineEdit* box : {land_curf1, land_curf2}) {
    // The validator matches the whole text: "##" and an empty box pass, "#0" does not. The box is
    // its parent and deletes it.
    box->setValidator(new QRegularExpressionValidator(onlyHashes, box));
    // An explicit hide outlasts the showing of the parent, so placing the boxes in the layout
    // below does not bring them back.
    box->setVisible(false);
  }
  be_adrlst = makeCheckList(QStringLiteral("be_adrlst"),
                            {QStringLiteral("Merkmale als benutzerdefinierbare Spalten laden"),
                             QStringLiteral("Optimale Feldbreite beim Laden berechnen")},
                            nullptr);
  fts_maxres = named<QSpinBox>("fts_maxres");
  // A spin box clamps what code puts in: 0 would become 1, and 200000 would become 100000.
  fts_maxres->setRange(1, 100000);

  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->addWidget(group("Allgemein", be_common));
  layout->addWidget(group("Kontakte", be_contact));
  layout->addWidget(group("Telefonaktionen", be_tak));
  layout->addWidget(group("Pflichtfelder bei neuen Adressen", be_fields));
  auto* types = new QWidget;
  auto* typeRow = new QHBoxLayout(types);
  // radioPair takes exactly two buttons, so these three get their group by hand, again with the
  // dialog as owner.
  auto* typeGroup = new QButtonGroup(this);
  for (QRadioButton* button : {becorp, bemr, bemrs}) {
    typeGroup->addButton(button);
    typeRow->addWidget(button);
  }
  layout->addWidget(group("Standard-Adresstyp", types));
  layout->addWidget(group("EMail und Briefe", be_email));
  layout->addWidget(group("Dokumente", be_dok));
  layout->addWidget(group("Termine", trm_useown));
  layout->addWidget(land_curf1);
  layout->addWidget(land_curf2);
  layout->addWidget(group("Adresslisten", be_adrlst));
  auto* fts = new QWidget;
  auto* ftsRow = new QHBoxLayout(fts);
  ftsRow->addWidget(new QLabel(translate("Maximalanzahl von Ergebnissen")));
  ftsRow->addWidget(fts_maxres);
  layout->addWidget(group("Volltextsuche", fts));
  // The content is handed over after its layout is filled, since QScrollArea needs the layout in
  // place before setWidget to show it properly. With resizable on, the content follows the width
  // of the area instead of keeping its own size.
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  // itemChanged reports a change in any row, by the user or by code, so the row is tested first: 1
  // is the entry about closing Word documents. Connecting after the list is filled keeps the
  // building silent. be_emailClick runs for ticking as well as unticking and has to tell them
  // apart itself, as a message is due only on unticking.
  connect(be_email, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (be_email->row(item) == 1) be_emailClick();
  });
  return scroll;
}

QWidget* Tqd_options2::buildMailPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The lines of this box are saved as a list: "Guten Tag" and "Ihr Team" on two lines become two
  // entries of MailText.
  eMailText = named<QPlainTextEdit>("eMailText");
  eMailHTML = named<QCheckBox>("eMailHTML", translate("HTML verwenden"));
  auto* help = named<QPushButton>("SpeedButton2", translate("Hilfe über das Schreiben eines freien eMails"));
  layout->addWidget(eMailText);
  layout->addWidget(eMailHTML);
  layout->addWidget(help);
  connect(help, &QPushButton::clicked, this, &Tqd_options2::SpeedButton1Click);
  return page;
}

// The two pairs have separate button groups, so showing the assistant and the amount of help are
// independent choices. The amount is stored as a number and not as a flag: a MerlinSkill of 3
// checks rdn_merlin2, while the standard options set 10.
QWidget* Tqd_options2::buildAssistantPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  rdn_merlinshow = named<QRadioButton>("rdn_merlinshow", translate("Ja"));
  rdn_merlinhide = named<QRadioButton>("rdn_merlinhide", translate("Nein"));
  rdn_merlin1 = named<QRadioButton>("rdn_merlin1", translate("Viel (Anfänger)"));
  rdn_merlin2 = named<QRadioButton>("rdn_merlin2", translate("Wenig (Fortgeschritten)"));
  auto* help = named<QPushButton>("SpeedButton1", translate("Weitere Einführungshilfen..."));
  layout->addWidget(group("Assistent anzeigen", radioPair(rdn_merlinshow, rdn_merlinhide, this)));
  layout->addWidget(group("Hilfestellung", radioPair(rdn_merlin1, rdn_merlin2, this)));
  layout->addWidget(help);
  layout->addStretch();
  connect(help, &QPushButton::clicked, this, &Tqd_options2::SpeedButton1Click);
  return page;
}

QWidget* Tqd_options2::buildDuplicatePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The box works in percent and the option in a score, so the two must not be mixed: a score of
  // 285 appears here as 86, and 50 typed here is saved as 165.
  DubScore = named<QSpinBox>("DubScore");
  // The limits have to be in place before a value is set, because a new spin box ends at 99 and
  // clamps anything outside its range.
  DubScore->setRange(optionsdialog::kMinDubPercent, optionsdialog::kMaxDubPercent);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(translate("Adresse gilt ab")));
  row->addWidget(DubScore);
  row->addWidget(new QLabel(translate("% als Dublette.")));
  row->addStretch();
  layout->addLayout(row);
  layout->addStretch();
  return page;
}

// Leaves the list empty and wires both buttons to slots that depend on it: adding turns down a
// name that is already listed, and deleting goes by the current row.
QWidget* Tqd_options2::buildDesktopSchemesPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  ListBox1 = named<QListWidget>("ListBox1");
  Button5 = named<QPushButton>("Button5", translate("Neues Schema"));
  Button6 = named<QPushButton>("Button6", translate("Schema löschen"));
  auto* row = new QHBoxLayout;
  row->addWidget(Button5);
  row->addWidget(Button6);
  row->addStretch();
  layout->addWidget(ListBox1);
  layout->addLayout(row);
  connect(Button5, &QPushButton::clicked, this, &Tqd_options2::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &Tqd_options2::Button6Click);
  return page;
}

// Splits the page in two: what depends on telephony sits in tapipanel, which is hidden or shown as
// one piece, and the rest sits directly on the page. The yes/no choice must stay outside the
// panel, or it would vanish with it and telephony could not be switched on again here.
QWidget* Tqd_options2::buildCtiPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  rdn_usecti = named<QRadioButton>("rdn_usecti", translate("Ja"));
  rdn_dontusecti = named<QRadioButton>("rdn_dontusecti", translate("Nein"));
  layout->addWidget(group("CTI verwenden", radioPair(rdn_usecti, rdn_dontusecti, this)));

  tapipanel = named<QWidget>("tapipanel");
  auto* panel = new QVBoxLayout(tapipanel);
  info_TapiLineName = named<QLabel>("info_TapiLineName");
  info_TapiLineName->setTextFormat(Qt::PlainText);  // "<keines>" is no markup
  tosel = named<QSlider>("tosel", Qt::Horizontal);
  // The labels beside the slider give its direction: the left end, kMinTosel, is "hoch" and the
  // right end is "niedrig", so a larger value means less accuracy.
  tosel->setRange(optionsdialog::kMinTosel, optionsdialog::kMaxTosel);
  tosel->setTickPosition(QSlider::TicksBelow);
  cti_usev = named<QCheckBox>("cti_usev", translate("Verwende zusätzlich die Vorwahl bereinigte Suche"));
  chk_windowwahlp = named<QCheckBox>("chk_windowwahlp", translate("Verwende die Windows Wahlparameter"));
  cti_usetolerant = named<QCheckBox>("cti_usetolerant", translate("Tolerante Rufnummern Suche"));
  reorganiseHint = named<QLabel>("reorganiseHint");
  reorganiseHint->setWordWrap(true);
  reorganiseHint->setText(translate("Damit %s Anrufer schnell erkennt, sollte der Telefonnummer Container nach "
                                    "größeren Änderungen neu organisiert werden.")
                              .replace(QStringLiteral("%s"), productName()));
  Button2 = named<QPushButton>("Button2", translate("Telefon-Hardware einrichten und anpassen..."));
  Button3 = named<QPushButton>("Button3", translate("Telefonnummer Container neu organisieren"));
  Button4 = named<QPushButton>("Button4", translate("Wahlparameter..."));
  auto* moreAboutCti = named<QPushButton>("SpeedButton3", translate("Mehr über CTI ..."));
  auto* lineRow = new QHBoxLayout;
  lineRow->addWidget(new QLabel(translate("Aktive TAPI-Leitung:")));
  // The stretch factor gives the line name the spare width, and Button2 keeps its size.
  lineRow->addWidget(info_TapiLineName, 1);
  lineRow->addWidget(Button2);
  panel->addLayout(lineRow);
  auto* sliderRow = new QHBoxLayout;
  sliderRow->addWidget(new QLabel(translate("Genauigkeit")));
  sliderRow->addWidget(new QLabel(translate("hoch")));
  sliderRow->addWidget(tosel, 1);
  sliderRow->addWidget(new QLabel(translate("niedrig")));
  panel->addLayout(sliderRow);
  panel->addWidget(cti_usev);
  panel->addWidget(chk_windowwahlp);
  panel->addWidget(Button4);
  panel->addWidget(cti_usetolerant);
  panel->addWidget(reorganiseHint);
  panel->addWidget(Button3);
  layout->addWidget(tapipanel);
  layout->addWidget(moreAboutCti);
  layout->addStretch();
  // toggled fires in both directions and for setChecked too: choosing rdn_dontusecti unchecks this
  // button through their group, so one connection covers switching on and off. clicked would miss
  // changes made by code.
  connect(rdn_usecti, &QRadioButton::toggled, this, &Tqd_options2::rdn_usectiClick);
  connect(Button2, &QPushButton::clicked, this, &Tqd_options2::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &Tqd_options2::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &Tqd_options2::Button4Click);
  connect(moreAboutCti, &QPushButton::clicked, this, &Tqd_options2::SpeedButton3Click);
  return page;
}

QWidget* Tqd_options2::buildOfficePage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  qrtowordver = pickList("qrtowordver", optionsdialog::officeVersionItems());
  // The position is what gets saved: the second entry, index 1, is stored as format "1".
  qrtoformat = pickList("qrtoformat", optionsdialog::mailFormatItems());
  // The box runs against its option: left unchecked, it is saved as autoconfig "1".
  qrtoautoconfig = named<QCheckBox>("qrtoautoconfig", translate("MS Office automatisch einstellen"));
  msoutlookstdfolder = named<QCheckBox>("msoutlookstdfolder", translate("Postausgangs Ordner manuell festlegen"));
  msoutlookmanfld = pickList("msoutlookmanfld", {});
  form->addRow(translate("Office Version:"), qrtowordver);
  form->addRow(translate("EMail Format:"), qrtoformat);
  form->addRow(QString(), qrtoautoconfig);
  form->addRow(QString(), msoutlookstdfolder);
  form->addRow(translate("Ordner:"), msoutlookmanfld);
  // clicked is not emitted by setChecked, so code that sets this box cannot count on the slot
  // running.
  connect(msoutlookstdfolder, &QCheckBox::clicked, this, &Tqd_options2::msoutlookstdfolderClick);
  // Copies the chosen version to the label on the environment page. The signal comes only when the
  // index changes, so choosing the current entry again does not refresh the label.
  connect(qrtowordver, &QComboBox::currentIndexChanged, this, [this] { MSInfo->setText(qrtowordver->currentText()); });
  return page;
}

// Stacks the boxes for update, database, cache and ActiveFax in a scroll area. activeFaxBox and
// systemScroll are members, so the dialog can reach them after building; the other boxes are
// local.
QWidget* Tqd_options2::buildSystemPage() {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  autoUpdateQuestion = named<QLabel>("autoUpdateQuestion");
  autoUpdateQuestion->setWordWrap(true);
  autoUpdateQuestion->setText(
      translate("%s kann automatisch bei jedem Programmstart nach Updates im Internet suchen. Möchstest Du diese "
                "Funktion nutzen?")
          .replace(QStringLiteral("%s"), productName()));
  auto_use = named<QRadioButton>("auto_use", translate("Ja"));
  auto_no = named<QRadioButton>("auto_no", translate("Nein"));
  auto_server = named<QLineEdit>("auto_server");
  auto_user = named<QLineEdit>("auto_user");
  auto_code = named<QLineEdit>("auto_code");
  // The mask affects the display only; text() still returns what was typed.
  auto_code->setEchoMode(QLineEdit::Password);
  auto* update = new QGroupBox(translate("Update"));
  auto* updateForm = new QFormLayout(update);
  // A row with a single widget spans both columns, so the long question has the full width to wrap
  // in.
  updateForm->addRow(autoUpdateQuestion);
  updateForm->addRow(radioPair(auto_use, auto_no, this));
  updateForm->addRow(translate("Servername"), auto_server);
  updateForm->addRow(translate("Benutzer"), auto_user);
  updateForm->addRow(translate("Kennwort"), auto_code);
  layout->addWidget(update);

  sprachtreiber = pickList("sprachtreiber", optionsdialog::languageDriverItems());
  // The option holds a code and not the text shown: index 1 is saved as "EN_US" in StdLangCollate.
  sorttreiber = pickList("sorttreiber", optionsdialog::collationItems());
  auto* drivers = new QGroupBox(translate("Datenbank"));
  auto* driverForm = new QFormLayout(drivers);
  driverForm->addRow(translate("Zeichensatz"), sprachtreiber);
  driverForm->addRow(translate("Sortierung"), sorttreiber);
  layout->addWidget(drivers);

  cache_folder = named<QLineEdit>("cache_folder");
  Button1 = named<QPushButton>("Button1", QStringLiteral("..."));
  cache_autodel = named<QRadioButton>("cache_autodel", translate("automatisch"));
  cache_letitbe = named<QRadioButton>("cache_letitbe", translate("nie"));
  auto* cache = new QGroupBox(translate("Cache"));
  auto* cacheForm = new QFormLayout(cache);
  auto* folderRow = new QHBoxLayout;
  // The row layout has no parent until addRow takes it; from then on the field and its button are
  // children of the cache box.
  folderRow->addWidget(cache_folder, 1);
  folderRow->addWidget(Button1);
  cacheForm->addRow(translate("Ordner"), folderRow);
  cacheForm->addRow(translate("Bereinigen"), radioPair(cache_autodel, cache_letitbe, this));
  layout->addWidget(cache);

  ActiveFaxFooter = named<QRadioButton>("ActiveFaxFooter", translate("Fußzeile"));
  ActiveFaxHeader = named<QRadioButton>("ActiveFaxHeader", translate("Kopfzeile"));
  ActiveFaxVisible = named<QCheckBox>("ActiveFaxVisible", translate("sichtbar"));
  activeFaxBox = new QGroupBox(translate("ActiveFax"));
  auto* fax = new QVBoxLayout(activeFaxBox);
  fax->addWidget(radioPair(ActiveFaxFooter, ActiveFaxHeader, this));
  fax->addWidget(ActiveFaxVisible);
  layout->addWidget(activeFaxBox);
  layout->addStretch();
  connect(Button1, &QPushButton::clicked, this, &Tqd_options2::Button1Click);

  systemScroll = new QScrollArea;
  systemScroll->setWidgetResizable(true);
  systemScroll->setWidget(content);
  return systemScroll;
}

QWidget* Tqd_options2::buildScriptPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  custommode = named<QCheckBox>("custommode", translate("Aktiv"));
  // The index itself is the stored number: the third entry, index 2, is saved as CC 2. A new run
  // state therefore belongs at the end of the list.
  runstate = pickList("runstate", optionsdialog::scriptRunStateItems());
  form->addRow(translate("Anpassungsmodus"), custommode);
  form->addRow(translate("Ausführung"), runstate);
  return page;
}

}  // namespace velmora::core
