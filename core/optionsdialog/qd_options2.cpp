/*
 * Runs the options dialog between the live options and the widgets. On loading, readFormValues
 * turns the options into loaded_ and showValues puts that on the controls; on OK, collectValues
 * starts from loaded_, reads the controls back and writeFormValues stores the result, after which
 * telephony, main window and agent are brought in line and the options are saved. loaded_ has to
 * keep the same lists as the combo boxes, because selections travel as item indices. Work outside
 * the core goes through hooks that may be unset, so each is tested before it is called.
 */
#include "core/optionsdialog/qd_options2.h"

#include "core/agent/merlin.h"
#include "core/branding/brand_messages.h"
#include "core/branding/brand_string.h"
#include "core/console/system_console.h"
#include "core/forms/help_topics.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "core/optionsdialog/check_list.h"
#include "core/optionsdialog/options_dialog_hooks.h"
#include "core/optionsdialog/options_page_layout.h"
#include "core/optionsdialog/standard_options.h"
#include "core/servicebase/std_sys_service.h"
#include "core/services/velm_services.h"
#include "core/startup/sub_system_module.h"
#include "core/subsystem/velm_subsystem.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <utility>

namespace velmora::core {

namespace {

using optionsdialog::optionsDialogHooks;
using ui::translate;

constexpr int kHelpIntroduction = 5002;
constexpr int kHelpCti = 7000;
// The fax products whose add-in is set up on page "System".
constexpr int kActiveFax = 2;
constexpr int kFaxware = 3;

// The text is escaped, so an ampersand in a translation shows as typed. The anchor goes in
// unchanged and has to equal the string its AnchorClick slot compares with.
QString link(const char* anchor, const QString& text) {
  return QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(anchor), text.toHtmlEscaped());
}

// Sets both buttons outright, so a false value also marks the "no" button instead of leaving the
// pair without a choice.
void check(QRadioButton* yes, QRadioButton* no, bool on) {
  yes->setChecked(on);
  no->setChecked(!on);
}

}  // namespace

Tqd_options2::Tqd_options2(TvelmSubSystem& subSystem, QWidget* parent) : QDialog(parent), subSystem_(subSystem) {
  setObjectName(QStringLiteral("qd_options2"));
  setModal(true);
  setWindowTitle(GetBrandString(7, QStringLiteral("Velmora")) + translate(" einstellen"));
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // However narrow the dialog, every page (among them "Desktop-Schemas")
  // stays reachable through the tab bar's scroll buttons.
  PageControl1->setUsesScrollButtons(true);
  // The page controls are null pointers until their pages are built, so this has to come before
  // FormCreate, which uses them without checking.
  buildPages();

  OKBtn = new QPushButton(translate("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(translate("Abbrechen"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  StdBtn = new QPushButton(translate("Standard"), this);
  StdBtn->setObjectName(QStringLiteral("StdBtn"));
  StdBtn->setVisible(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(StdBtn);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(buttons);
  resize(820, 560);

  connect(OKBtn, &QPushButton::clicked, this, &Tqd_options2::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(StdBtn, &QPushButton::clicked, this, &Tqd_options2::StdBtnClick);
  // Connected only after buildPages: QTabWidget emits currentChanged when its first tab is added,
  // and the slot writes to CtiInfo, which might not exist by then.
  connect(PageControl1, &QTabWidget::currentChanged, this, &Tqd_options2::PageControl1Change);
  // Taken once, before anything can change the options. OKBtnClick compares it with the new value
  // to notice that telephony was switched on in this dialog; a reload by StdBtnClick leaves it
  // alone.
  ctiWasOn_ = subSystem_.InternalOptions().UseCTI;
  FormCreate();
}

void Tqd_options2::showPages(int pageIndex) {
  const optionsdialog::PageLayout layout = optionsdialog::pageLayoutFor(pageIndex);
  for (int page = 0; page < optionsdialog::kPageCount; ++page)
    PageControl1->setTabVisible(page, layout.visible[static_cast<std::size_t>(page)]);
  // Comes after the loop because hiding the current tab makes QTabWidget move to another one. For
  // an index past the last page activePage is -1 and no page is selected here.
  if (layout.activePage >= 0) PageControl1->setCurrentIndex(layout.activePage);
  StdBtn->setVisible(layout.standardButton);
}

void Tqd_options2::FormCreate() {
  try {
    // Also sets which buttons are usable, according to the hooks present. It runs again on each
    // reload, so the scheme list is renewed too.
    fillDesktopSchemes();
    optionsdialog::FormSources sources;
    sources.printers = QPrinterInfo::availablePrinterNames();
    const auto& hooks = optionsDialogHooks();
    // The mail client is asked for its folders only if the stored options use a chosen outbox
    // folder. Otherwise the list stays empty until msoutlookstdfolderClick fetches it.
    if (hooks.outlookFolders && subSystem_.InternalOptions().UseStdOutboxFolder)
      sources.folders = hooks.outlookFolders();
    PageControl1->setCurrentIndex(optionsdialog::kUmgebung);
    // Kept as a member, not a local, since collectValues later needs the printer and folder lists
    // that belong to the indices on screen.
    loaded_ = optionsdialog::readFormValues(subSystem_.InternalOptions(), sources);
    showValues(loaded_);
    info_TapiLineName->setText(tapiLineName());
    renewCtiInfo();
    // Called directly because setCurrentIndex emits no change signal when the index stays the
    // same, and the text in FaxInfo would then not be set.
    faxserviceChange();
    MSInfo->setText(qrtowordver->currentText());
  } catch (const std::exception& e) {
    // The constructor calls this method, so an exception is logged here instead of preventing the
    // dialog from being created.
    ConsoleLogException(e, QStringLiteral(" Tqd_options2.FormCreate"));
  }
}

void Tqd_options2::showValues(const optionsdialog::OptionsFormValues& v) {
  using optionsdialog::setChecks;
  faxservice->setCurrentIndex(v.faxservice);
  stdprinter->clear();
  // Entry 0 is added in translated form and mid(1) skips its counterpart in stdprinterItems. The
  // positions stay equal: with two printers the box has three entries, and index 2 is the second
  // printer in both lists.
  stdprinter->addItem(translate("Automatisch"));
  stdprinter->addItems(v.stdprinterItems.mid(1));
  stdprinter->setCurrentIndex(v.stdprinter);
  printabsender->setChecked(v.printabsender);
  land_cur->setCurrentText(v.land_cur);

  setChecks(*be_common, v.be_common);
  setChecks(*be_contact, v.be_contact);
  setChecks(*be_tak, v.be_tak);
  setChecks(*be_fields, v.be_fields);
  QRadioButton* types[] = {becorp, bemr, bemrs};
  // The position in types is the stored number: 0 becorp, 1 bemr, 2 bemrs. collectValues has to
  // use the same order.
  for (int i = 0; i < 3; ++i) types[i]->setChecked(v.adressTyp == i);
  {
    // Without the blocker, setting the check marks would emit the list's signals and could bring
    // up the message of be_emailClick while loading.
    const QSignalBlocker quiet(be_email);  // loading is no click
    setChecks(*be_email, v.be_email);
  }
  setChecks(*be_dok, v.be_dok);
  setChecks(*trm_useown, v.trm_useown);
  land_curf1->setText(v.land_curf1);
  land_curf2->setText(v.land_curf2);
  setChecks(*be_adrlst, v.be_adrlst);
  fts_maxres->setValue(v.fts_maxres);

  eMailText->setPlainText(v.eMailText);
  eMailHTML->setChecked(v.eMailHTML);
  check(rdn_merlinshow, rdn_merlinhide, v.merlinShow);
  check(rdn_merlin1, rdn_merlin2, v.merlinMuch);
  DubScore->setValue(v.dubScorePercent);

  check(rdn_usecti, rdn_dontusecti, v.useCti);
  tapipanel->setVisible(v.useCti);
  tosel->setValue(v.tosel);
  cti_usev->setChecked(v.cti_usev);
  chk_windowwahlp->setChecked(v.chk_windowwahlp);
  cti_usetolerant->setChecked(v.cti_usetolerant);

  qrtowordver->setCurrentIndex(v.qrtowordver);
  qrtoformat->setCurrentIndex(v.qrtoformat);
  qrtoautoconfig->setChecked(v.qrtoautoconfig);
  msoutlookstdfolder->setChecked(v.msoutlookstdfolder);
  // Refilled from the same vector that stays in loaded_, so entry i of the box is
  // outlookFolders[i]. The selection can only be set once the entries exist.
  msoutlookmanfld->clear();
  for (const auto& folder : v.outlookFolders) msoutlookmanfld->addItem(folder.name);
  msoutlookmanfld->setCurrentIndex(v.msoutlookmanfld);
  msoutlookmanfld->setEnabled(v.msoutlookstdfolder);

  check(auto_use, auto_no, v.autoUse);
  auto_server->setText(v.auto_server);
  auto_user->setText(v.auto_user);
  auto_code->setText(v.auto_code);
  sprachtreiber->setCurrentIndex(v.sprachtreiber);
  sorttreiber->setCurrentIndex(v.sorttreiber);
  cache_folder->setText(v.cache_folder);
  check(cache_autodel, cache_letitbe, v.cache_autodel);
  check(ActiveFaxFooter, ActiveFaxHeader, v.activeFaxFooter);
  ActiveFaxVisible->setChecked(v.activeFaxVisible);
  custommode->setChecked(v.custommode);
  runstate->setCurrentIndex(v.runstate);
}

optionsdialog::OptionsFormValues Tqd_options2::collectValues() const {
  using optionsdialog::checks;
  // Two members have no control to be read from: stdprinterItems and outlookFolders. Copying
  // loaded_ carries them along, so the indices read below can still be matched to a printer or
  // folder. Every other field is overwritten.
  optionsdialog::OptionsFormValues v = loaded_;  // the lists the boxes were filled from
  v.faxservice = faxservice->currentIndex();
  v.stdprinter = stdprinter->currentIndex();
  v.printabsender = printabsender->isChecked();
  v.land_cur = land_cur->currentText();
  // The number in checks has to match the array size in OptionsFormValues and the entries of the
  // list, so a new entry means changing all three.
  v.be_common = checks<7>(*be_common);
  v.be_contact = checks<2>(*be_contact);
  v.be_tak = checks<2>(*be_tak);
  v.be_fields = checks<5>(*be_fields);
  v.adressTyp = becorp->isChecked() ? 0 : bemr->isChecked() ? 1 : bemrs->isChecked() ? 2 : -1;
  v.be_email = checks<3>(*be_email);
  v.be_dok = checks<2>(*be_dok);
  v.trm_useown = checks<6>(*trm_useown);
  v.land_curf1 = land_curf1->text();
  v.land_curf2 = land_curf2->text();
  v.be_adrlst = checks<2>(*be_adrlst);
  v.fts_maxres = fts_maxres->value();
  v.eMailText = eMailText->toPlainText();
  v.eMailHTML = eMailHTML->isChecked();
  v.merlinShow = rdn_merlinshow->isChecked();
  v.merlinMuch = rdn_merlin1->isChecked();
  v.dubScorePercent = DubScore->value();
  v.useCti = rdn_usecti->isChecked();
  v.tosel = tosel->value();
  v.cti_usev = cti_usev->isChecked();
  v.chk_windowwahlp = chk_windowwahlp->isChecked();
  v.cti_usetolerant = cti_usetolerant->isChecked();
  v.qrtowordver = qrtowordver->currentIndex();
  v.qrtoformat = qrtoformat->currentIndex();
  v.qrtoautoconfig = qrtoautoconfig->isChecked();
  v.msoutlookstdfolder = msoutlookstdfolder->isChecked();
  v.msoutlookmanfld = msoutlookmanfld->currentIndex();
  v.autoUse = auto_use->isChecked();
  v.auto_server = auto_server->text();
  v.auto_user = auto_user->text();
  v.auto_code = auto_code->text();
  v.sprachtreiber = sprachtreiber->currentIndex();
  v.sorttreiber = sorttreiber->currentIndex();
  v.cache_folder = cache_folder->text();
  v.cache_autodel = cache_autodel->isChecked();
  v.activeFaxFooter = ActiveFaxFooter->isChecked();
  v.activeFaxVisible = ActiveFaxVisible->isChecked();
  v.custommode = custommode->isChecked();
  v.runstate = runstate->currentIndex();
  return v;
}

void Tqd_options2::OKBtnClick() {
  TvelmOptions& options = subSystem_.InternalOptions();
  try {
    // Has to come first: the steps below read the new values from options, not from the controls.
    const auto outcome = optionsdialog::writeFormValues(collectValues(), options);
    if (outcome.officeVersionMissing)
      ui::messageDlg(optionsdialog::missingOfficeChoiceWarning(), ui::MessageKind::Warning, ui::Button::Ok);
    if (outcome.mailFormatMissing)
      ui::messageDlg(optionsdialog::missingOfficeChoiceWarning(), ui::MessageKind::Warning, ui::Button::Ok);

    const auto& hooks = optionsDialogHooks();
    const bool mainWindow = hooks.mainWindowExists && hooks.mainWindowExists();
    if (mainWindow && hooks.applyToMainWindow)
      hooks.applyToMainWindow(options.TAkAll, options.TAkTeam, options.FTSMaxResults);

    // Start or Stop follows the new UseCTI on every OK, not just when it changed. Without a
    // telephony service the step is skipped.
    if (StdSysService* telephony = GetTapiService()) {
      if (options.UseCTI)
        telephony->Start();
      else
        telephony->Stop();
    }
    // Offered only for the change from off to on. Button3Click handles a failing reorganisation
    // itself, so the remaining steps and the saving still take place.
    if (!ctiWasOn_ && options.UseCTI && ui::confirm(BrandMessages().MsgCtiActivated)) {
      Merlin_Alternate({QStringLiteral("Pleased")}, translate("Die Adressprofile werden jetzt für CTI optimiert."));
      Button3Click();
    }
    if (TSubSYSTEM* module = SubSYSTEM()) module->LoadAgent();
    if (mainWindow && hooks.rebuildDesktopSchemeMenus) hooks.rebuildDesktopSchemeMenus();
    // Saving comes last, so an exception in an earlier step skips it and leads to the message
    // below, with the dialog still open.
    subSystem_.SaveOptions();
  } catch (const std::exception& e) {
    // The options stay open, so the user can try again or cancel.
    ConsoleLogException(e, QStringLiteral("Tqd_options2.OKBtnClick"));
    ui::messageDlg(QString::fromUtf8(e.what()), ui::MessageKind::Error, ui::Button::Ok);
    return;
  }
  accept();
}

void Tqd_options2::StdBtnClick() {
  if (!ui::confirm(translate("Möchten Sie die Standardoptionen wiederherstellen? Achten Sie bitte darauf, dass dieser "
                             "Vorgang nicht rückgängig gemacht werden kann.")))
    return;
  // The defaults go straight into the live options without waiting for OK, as the question above
  // warns. FormCreate then reloads every control, which drops entries not yet confirmed.
  optionsdialog::applyStandardOptions(subSystem_.InternalOptions(), QPrinterInfo::availablePrinterNames());
  FormCreate();
}

void Tqd_options2::Button1Click() {
  const QString folder = QFileDialog::getExistingDirectory(this, translate("Ordnerauswahl"), cache_folder->text());
  // Cancelling the selection returns an empty string and leaves the field as it was. The new
  // folder reaches the options only with OK.
  if (!folder.isEmpty() && QDir(folder).exists()) cache_folder->setText(folder);
}

void Tqd_options2::Button2Click() {
  const auto& hooks = optionsDialogHooks();
  if (!hooks.setupTelephony) return;
  // Repeats the setup until it succeeds or the user answers with something other than OK. The line
  // name is renewed after each attempt, failed ones included.
  while (!hooks.setupTelephony(this)) {
    info_TapiLineName->setText(tapiLineName());
    if (ui::messageDlg(translate("Die konfigurierte Telefonhardware konnte nicht angesprochen werden. Prüfe Se die "
                                 "Einstellungen."),
                       ui::MessageKind::Error, ui::Button::Ok | ui::Button::Cancel) != ui::mrOk)
      return;
  }
  info_TapiLineName->setText(tapiLineName());
}

void Tqd_options2::Button3Click() {
  const auto& hooks = optionsDialogHooks();
  if (!hooks.reorganisePhoneIndex) return;
  // Held in an optional so that the catch block can end the hourglass before the error is shown;
  // on success it ends when the method returns.
  std::optional<ui::WaitCursor> hourglass(std::in_place);
  try {
    hooks.reorganisePhoneIndex();
  } catch (const std::exception&) {
    hourglass.reset();
    HideConsoleExitButton();
    ConsoleError(
        translate("Es ist ein Fehler aufgetreten. Die Neuorganisation konnte nicht erfolgreich "
                  "durchgeführt werden."));
    ShowConsoleExitButton();
  }
}

void Tqd_options2::Button4Click() {
  const auto& hooks = optionsDialogHooks();
  if (!hooks.dialingProperties) return;
  try {
    hooks.dialingProperties(this);
  } catch (const std::exception&) {
    // The dialling properties are a convenience; a failure changes nothing.
  }
}

void Tqd_options2::Button5Click() {
  const auto& hooks = optionsDialogHooks();
  if (!hooks.saveDesktopScheme) return;
  const auto name = ui::inputQuery(translate("Neues Desktop-Schema erstellen."),
                                   translate("Bitte geben Sie dem Schema einen eindeutigen Namen:"), QString());
  // Stops on a cancelled input, an empty name or a name already in the list. The comparison is
  // case-sensitive, so "Office" and "office" count as two schemes.
  if (!name || name->isEmpty() || !ListBox1->findItems(*name, Qt::MatchExactly).isEmpty()) return;
  hooks.saveDesktopScheme(*name);
  fillDesktopSchemes();
}

void Tqd_options2::Button6Click() {
  const auto& hooks = optionsDialogHooks();
  QListWidgetItem* selected = ListBox1->currentItem();
  if (!hooks.deleteDesktopScheme || selected == nullptr) return;
  const QString name = selected->text();
  // These three schemes are recognised by their exact, untranslated names, so the names coming
  // from the hook have to keep this spelling.
  if (name == QLatin1String("Standard Desktop") || name == QLatin1String("Big Desktop") ||
      name == QLatin1String("Mini Desktop")) {
    Merlin_Alternate({QStringLiteral("GestureUp")},
                     translate("Die Desktop-Schemas für den großen und kleinen Desktop können nicht gelöscht werden."));
    return;
  }
  hooks.deleteDesktopScheme(name);
  // Clearing the list deletes its items, so selected must not be used after this call.
  fillDesktopSchemes();
}

void Tqd_options2::rdn_usectiClick() { tapipanel->setVisible(rdn_usecti->isChecked()); }

void Tqd_options2::be_emailClick() {
  // Looks at the second entry whichever one was clicked, and gives the advice while that entry is
  // unchecked.
  if (be_email->item(1)->checkState() == Qt::Checked) return;
  ui::messageDlg(translate("Die Option ") + QStringLiteral("\"") +
                     translate("Alle Word-Dokumente schließen (freigestl. Briefvorlage)") + QStringLiteral("\"") +
                     translate(" sollte im Normalfall aktiviert sein. Diese Option ist für Aufwärts-Versionen von "
                               "Microsoft(R) Office xp. Bei Microsoft(R) Office xp oder älteren Versionen von Office, "
                               "können Fehler entstehen, wenn Sie diese Option deaktivieren!"),
                 ui::MessageKind::Information, ui::Button::Ok);
}

void Tqd_options2::msoutlookstdfolderClick() {
  const bool manual = msoutlookstdfolder->isChecked();
  // Unchecking only disables the box; its entries and selection remain, and no folders are
  // fetched.
  msoutlookmanfld->setEnabled(manual);
  const auto& hooks = optionsDialogHooks();
  if (!manual || !hooks.outlookFolders) return;
  const ui::WaitCursor hourglass;
  // Replaced together with the box's entries. If only the box were refilled, collectValues would
  // pair the new index with the old folder list.
  loaded_.outlookFolders = hooks.outlookFolders();
  msoutlookmanfld->clear();
  for (const auto& folder : loaded_.outlookFolders) msoutlookmanfld->addItem(folder.name);
  const QString& stored = subSystem_.InternalOptions().OutboxFolder_Name;
  // Selects the stored folder by name. With equal names the first one wins, and an unknown name
  // gives -1, no selection.
  msoutlookmanfld->setCurrentIndex(msoutlookmanfld->findText(stored, Qt::MatchExactly));
}

void Tqd_options2::PageControl1Change() { renewCtiInfo(); }

void Tqd_options2::HTMLabel1AnchorClick(const QString& anchor) {
  if (anchor == QLatin1String("OFFICE")) PageControl1->setCurrentIndex(optionsdialog::kMsOffice);
}

void Tqd_options2::CtiInfoAnchorClick(const QString& anchor) {
  if (anchor == QLatin1String("CTI")) PageControl1->setCurrentIndex(optionsdialog::kCti);
}

void Tqd_options2::FaxInfoAnchorClick(const QString& anchor) {
  if (anchor != QLatin1String("AF")) return;
  // The page is switched first, so the scroll area being moved to activeFaxBox is the one on
  // display.
  PageControl1->setCurrentIndex(optionsdialog::kSystem);
  systemScroll->ensureWidgetVisible(activeFaxBox);
}

void Tqd_options2::faxserviceChange() {
  // The product is the position in the list, 2 or 3 for those with an add-in, so reordering the
  // entries of faxservice would change which text appears. No selection, -1, gets the general
  // text.
  const int product = faxservice->currentIndex();
  if (product == kActiveFax || product == kFaxware)
    FaxInfo->setText(translate("Optional können Sie ein") + link("AF", translate(" Fax AddIn einstellen")) +
                     QStringLiteral("."));
  else
    FaxInfo->setText(translate("Der Dienst wird automatisch konfiguriert."));
}

void Tqd_options2::SpeedButton1Click() { HelpContextCallback(kHelpIntroduction); }

void Tqd_options2::SpeedButton3Click() { HelpContextCallback(kHelpCti); }

void Tqd_options2::fillDesktopSchemes() {
  const auto& hooks = optionsDialogHooks();
  ListBox1->clear();
  if (hooks.desktopSchemeNames) ListBox1->addItems(hooks.desktopSchemeNames());
  // A button whose hook is unset is disabled, in line with the slots, which return at once in that
  // case.
  Button5->setEnabled(static_cast<bool>(hooks.saveDesktopScheme));
  Button6->setEnabled(static_cast<bool>(hooks.deleteDesktopScheme));
  Button2->setEnabled(static_cast<bool>(hooks.setupTelephony));
  Button3->setEnabled(static_cast<bool>(hooks.reorganisePhoneIndex));
  Button4->setEnabled(static_cast<bool>(hooks.dialingProperties));
  msoutlookmanfld->setEnabled(msoutlookstdfolder->isChecked());
}

void Tqd_options2::renewCtiInfo() {
  // Reads the stored option, not the radio button, so switching telephony on the CTI page does not
  // alter this text before OK.
  if (subSystem_.InternalOptions().UseCTI) {
    // Escaped because the fallback name is itself in angle brackets and would otherwise be taken
    // for a tag in rich text.
    CtiInfo->setText(translate("Aktives Tapi-Gerät:") + QStringLiteral(" ") + tapiLineName().toHtmlEscaped());
    return;
  }
  CtiInfo->setText(translate("Der Dienst ist nicht eingerichtet. In den ") + link("CTI", translate("CTI Optionen")) +
                   translate(" können Sie eine Verbindung zu einer Telefonhardware konfigurieren."));
}

QString Tqd_options2::tapiLineName() const {
  const auto& hooks = optionsDialogHooks();
  const bool mainWindow = hooks.mainWindowExists && hooks.mainWindowExists();
  // The hook is asked only while a main window exists. Without one, without the hook or with an
  // empty answer, the placeholder is returned, so callers never get an empty name.
  const QString name = mainWindow && hooks.tapiLineName ? hooks.tapiLineName() : QString();
  return name.isEmpty() ? translate("<keines>") : name;
}

}  // namespace velmora::core
