#include "core/optionsdialog/options_form_values.h"

#include "core/options/velm_options.h"
#include "core/optionsdialog/option_lists.h"
#include "platform/ui/translate.h"

#include <algorithm>

namespace velmora::core::optionsdialog {

namespace {

const QString kCacheAutoClear = QStringLiteral("used");
const QString kAutoConfigOn = QStringLiteral("0");
const QString kAutoConfigOff = QStringLiteral("1");

// An option kept as an item index in text: a text that is no index of the
// list selects the first item.
int indexFromText(const QString& text, int count) {
  bool ok = false;
  const int index = text.trimmed().toInt(&ok);
  return ok && index >= 0 && index < count ? index : 0;
}

QString textOrDefault(const QString& text, const QString& fallback) { return text.isEmpty() ? fallback : text; }

int folderIndex(const std::vector<OutlookFolder>& folders, const QString& name) {
  const auto found =
      std::find_if(folders.begin(), folders.end(), [&](const OutlookFolder& f) { return f.name == name; });
  return found == folders.end() ? -1 : static_cast<int>(found - folders.begin());
}

}  // namespace

int dubScoreToPercent(int dubScore) {
  return std::clamp(dubScore * 100 / kMaxDubScore, kMinDubPercent, kMaxDubPercent);
}

int percentToDubScore(int percent) { return percent * kMaxDubScore / 100; }

OptionsFormValues readFormValues(const TvelmOptions& o, const FormSources& sources) {
  OptionsFormValues v;
  v.faxservice = static_cast<int>(faxServiceCodes().indexOf(o.FaxSrv));
  v.stdprinterItems = QStringList{automaticPrinterItem()} + sources.printers;
  const int printer = static_cast<int>(sources.printers.indexOf(o.Printer));
  v.stdprinter = printer < 0 ? 0 : printer + 1;  // a printer the system lacks: "Automatisch"
  v.printabsender = o.Prnabs;
  v.land_cur = o.Money;

  v.be_common = {o.UseKeyAssist, o.Xtrasearch,  o.UseQDataSet, o.AskIfAPNew,
                 o.ShowXtraInfo, o.AddBirthday, o.UsePhoneAP};
  v.be_contact = {o.UseStdType, o.CreateContact};
  v.be_tak = {o.TAkTeam, !o.TAkAll};
  v.be_fields = {o.CheckStreet, o.CheckPLZ, o.CheckOrt, o.CheckTelefon, o.CheckEMail};
  v.adressTyp = o.StdAdressTyp >= 0 && o.StdAdressTyp <= 2 ? o.StdAdressTyp : -1;
  v.be_email = {o.SendMailAsAttach, o.QrtoCloseAllWordDocs, o.ArchiveAttachments};
  v.be_dok = {o.DocAutoArchive, o.DocFailedDel};
  v.trm_useown = {o.UseOwnSymbols, o.delengs, o.viewoldengaging, o.ViewAP, o.ViewContact, o.AppProtocol};
  v.land_curf1 = o.MoneyF1;
  v.land_curf2 = o.MoneyF2;
  v.be_adrlst = {o.AdrLstMerkmal, o.AdrLstBestFit};
  v.fts_maxres = o.FTSMaxResults;

  v.eMailText = o.MailText.join(QLatin1Char('\n'));
  v.eMailHTML = o.MailUseHTML;

  v.merlinShow = o.MerlinLoad;
  v.merlinMuch = o.MerlinSkill > 5;
  v.dubScorePercent = dubScoreToPercent(o.DubScore);

  v.useCti = o.UseCTI;
  v.tosel = std::clamp(o.CTIc21param1, kMinTosel, kMaxTosel);
  v.cti_usev = o.CTIc21param2;
  v.chk_windowwahlp = o.UseTransDail;
  v.cti_usetolerant = o.CTIc21tolerant;

  v.qrtowordver = indexFromText(o.wordversion, static_cast<int>(officeVersionItems().size()));
  v.qrtoformat = indexFromText(o.format, static_cast<int>(mailFormatItems().size()));
  v.qrtoautoconfig = o.autoconfig == kAutoConfigOn;
  v.msoutlookstdfolder = o.UseStdOutboxFolder;
  v.outlookFolders = sources.folders;
  v.msoutlookmanfld = folderIndex(sources.folders, o.OutboxFolder_Name);

  v.autoUse = o.AutoUpdate;
  v.auto_server = o.AU_Server;
  v.auto_user = o.AU_User;
  v.auto_code = o.AU_Code;
  v.sprachtreiber = static_cast<int>(languageDriverItems().indexOf(o.StdLangDriver));
  v.sorttreiber = static_cast<int>(collationItems().indexOf(o.StdLangCollate));
  v.cache_folder = o.Cache;
  v.cache_autodel = o.autoclearing == kCacheAutoClear;
  v.activeFaxFooter = o.UseFooter;
  v.activeFaxVisible = o.Visible;

  v.custommode = o.CMode == 1;
  v.runstate = std::clamp(o.CC, 0, static_cast<int>(scriptRunStateItems().size()) - 1);
  return v;
}

WriteOutcome writeFormValues(const OptionsFormValues& v, TvelmOptions& o) {
  WriteOutcome outcome;
  const QStringList faxCodes = faxServiceCodes();
  if (v.faxservice >= 0 && v.faxservice < faxCodes.size()) o.FaxSrv = faxCodes.at(v.faxservice);
  if (v.stdprinter >= 0 && v.stdprinter < v.stdprinterItems.size()) o.Printer = v.stdprinterItems.at(v.stdprinter);
  o.Prnabs = v.printabsender;
  o.Money = textOrDefault(v.land_cur, QStringLiteral("€"));

  o.UseKeyAssist = v.be_common[0];
  o.Xtrasearch = v.be_common[1];
  o.UseQDataSet = v.be_common[2];
  o.AskIfAPNew = v.be_common[3];
  o.ShowXtraInfo = v.be_common[4];
  o.AddBirthday = v.be_common[5];
  o.UsePhoneAP = v.be_common[6];
  o.UseStdType = v.be_contact[0];
  o.CreateContact = v.be_contact[1];
  o.TAkTeam = v.be_tak[0];
  o.TAkAll = !v.be_tak[1];
  o.CheckStreet = v.be_fields[0];
  o.CheckPLZ = v.be_fields[1];
  o.CheckOrt = v.be_fields[2];
  o.CheckTelefon = v.be_fields[3];
  o.CheckEMail = v.be_fields[4];
  if (v.adressTyp >= 0) o.StdAdressTyp = v.adressTyp;
  o.SendMailAsAttach = v.be_email[0];
  o.QrtoCloseAllWordDocs = v.be_email[1];
  o.ArchiveAttachments = v.be_email[2];
  o.DocAutoArchive = v.be_dok[0];
  o.DocFailedDel = v.be_dok[1];
  o.UseOwnSymbols = v.trm_useown[0];
  o.delengs = v.trm_useown[1];
  o.viewoldengaging = v.trm_useown[2];
  o.ViewAP = v.trm_useown[3];
  o.ViewContact = v.trm_useown[4];
  o.AppProtocol = v.trm_useown[5];
  o.MoneyF1 = textOrDefault(v.land_curf1, QStringLiteral("#####"));
  o.MoneyF2 = textOrDefault(v.land_curf2, QStringLiteral("##"));
  o.AdrLstMerkmal = v.be_adrlst[0];
  o.AdrLstBestFit = v.be_adrlst[1];
  o.FTSMaxResults = v.fts_maxres;

  o.MailText = v.eMailText.isEmpty() ? QStringList{} : v.eMailText.split(QLatin1Char('\n'));
  o.MailUseHTML = v.eMailHTML;

  o.MerlinLoad = v.merlinShow;
  o.MerlinSkill = v.merlinMuch ? kSkillMuch : kSkillLittle;

  o.UseCTI = v.useCti;
  o.CTIc21param1 = v.tosel;
  o.CTIc21param2 = v.cti_usev;
  o.UseTransDail = v.chk_windowwahlp;
  o.CTIc21tolerant = v.cti_usetolerant;

  outcome.officeVersionMissing = v.qrtowordver < 0;
  o.wordversion = QString::number(std::max(0, v.qrtowordver));
  outcome.mailFormatMissing = v.qrtoformat < 0;
  o.format = QString::number(std::max(0, v.qrtoformat));
  o.autoconfig = v.qrtoautoconfig ? kAutoConfigOn : kAutoConfigOff;
  o.UseStdOutboxFolder = v.msoutlookstdfolder;
  // Without a chosen folder the stored one stays.
  if (v.msoutlookstdfolder && v.msoutlookmanfld >= 0 && v.msoutlookmanfld < static_cast<int>(v.outlookFolders.size())) {
    const OutlookFolder& folder = v.outlookFolders.at(static_cast<std::size_t>(v.msoutlookmanfld));
    o.OutboxFolder_Name = folder.name;
    o.OutboxFolder_EntryID = folder.entryId;
    o.OutboxFolder_StoreID = folder.storeId;
  }

  o.AutoUpdate = v.autoUse;
  o.AU_Server = v.auto_server;
  o.AU_User = v.auto_user;
  o.AU_Code = v.auto_code;
  const QStringList drivers = languageDriverItems();
  o.StdLangDriver = v.sprachtreiber >= 0 && v.sprachtreiber < drivers.size() ? drivers.at(v.sprachtreiber) : QString();
  const QStringList collations = collationItems();
  o.StdLangCollate = v.sorttreiber >= 0 && v.sorttreiber < collations.size() ? collations.at(v.sorttreiber) : QString();
  o.Cache = v.cache_folder;
  o.autoclearing = v.cache_autodel ? kCacheAutoClear : QString();
  o.UseFooter = v.activeFaxFooter;
  o.Visible = v.activeFaxVisible;

  o.CMode = v.custommode ? 1 : 0;
  o.CC = v.runstate;
  o.DubScore = percentToDubScore(v.dubScorePercent);
  return outcome;
}

QString missingOfficeChoiceWarning() {
  return ui::translate("Es wurde keine Office Version gewählt. Es wird ") + QStringLiteral("\"Office 97\"") +
         ui::translate(" verwendet. Im Register ") + QStringLiteral("\"MS Office\"") +
         ui::translate(" können Sie die Einstellungen ändern.");
}

}  // namespace velmora::core::optionsdialog
