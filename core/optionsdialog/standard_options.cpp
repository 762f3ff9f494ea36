/*
 * Overwrites a fixed set of fields in the options object it is given, without looking at their old
 * values or saving anything.
 */
#include "core/optionsdialog/standard_options.h"

#include "core/options/velm_options.h"

namespace velmora::core::optionsdialog {

void applyStandardOptions(TvelmOptions& o, const QStringList& printers) {
  o.viewoldengaging = true;
  o.delengs = false;
  // The test also guards first(), which must not be called on an empty list.
  if (!printers.isEmpty()) o.Printer = printers.first();
  o.FaxSrv = QStringLiteral("MSFAX");
  // One value goes to every field of a chain, so a field needing another value must leave it.
  o.TAkTeam = o.TAkAll = o.AddBirthday = true;
  o.UseStdType = o.UseQDataSet = o.UseKeyAssist = true;
  o.SendMailAsAttach = false;
  o.Xtrasearch = o.Prnabs = o.ViewAP = o.AskIfAPNew = o.CreateContact = true;
  o.MerlinSkill = 10;
  o.MerlinLoad = true;
  o.CheckStreet = o.CheckPLZ = o.CheckOrt = o.CheckEMail = o.CheckTelefon = true;
  o.StdAdressTyp = 0;
  o.ServiceDIA = true;
  o.Money = QStringLiteral("€");
  o.ShowXtraInfo = true;
  o.UseCTI = false;
  o.CTIc21param1 = 2;
  o.CTIc21param2 = o.UseTransDail = false;
  o.CTIc21tolerant = o.DocAutoArchive = o.DocFailedDel = o.QrtoCloseAllWordDocs = true;
  o.UseOwnSymbols = o.MailUseHTML = false;
  o.FTSMaxResults = 50;
}

}  // namespace velmora::core::optionsdialog
