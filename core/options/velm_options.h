#pragma once

#include <QString>
#include <QStringList>

// The user options of the desktop program while it runs. The sub-system
// object loads them from the registry at start (TvelmSubSystem::LoadOptions
// and LoadDataBasics) and writes all of them back in one go
// (TvelmSubSystem::SaveOptions); the rest of the program reads the fields directly.
// Where each field lives in the registry, its kind and its default are in
// option_table.h; the defaults below are the ones a fresh registry gives.
namespace velmora::core {

class TvelmOptions {
 public:
  // Sets Money to the system's currency symbol ("€" when the system has none).
  TvelmOptions();

  // Key Software\korrand\velm1\Env.
  bool viewoldengaging = true;
  bool delengs = false;
  QString Printer;
  QString FaxSrv = QStringLiteral("MSFAX");
  bool TAkTeam = false;
  bool TAkAll = true;
  bool AddBirthday = true;
  bool UseStdType = false;
  bool UseQDataSet = true;
  bool UseKeyAssist = true;
  bool Xtrasearch = false;
  bool Prnabs = true;
  bool ViewAP = true;
  bool ViewContact = true;
  bool AskIfAPNew = true;
  bool CreateContact = true;
  int MerlinSkill = 10;
  bool MerlinLoad = true;
  bool CheckStreet = false;
  bool CheckPLZ = false;
  bool CheckOrt = false;
  bool CheckEMail = false;
  bool CheckTelefon = false;
  int StdAdressTyp = 0;
  bool ServiceDIA = true;
  QString Money;
  QString MoneyF1 = QStringLiteral("#####");
  QString MoneyF2 = QStringLiteral("##");
  bool ShowXtraInfo = true;
  bool UseCTI = false;
  int CTIc21param1 = 2;
  bool CTIc21param2 = false;
  bool UseTransDail = false;
  bool CTIc21tolerant = true;
  bool DocAutoArchive = true;
  bool DocFailedDel = true;
  bool QrtoCloseAllWordDocs = true;
  bool UseOwnSymbols = false;
  bool AutoUpdate = false;
  QString AU_Server;
  QString AU_User;
  QString AU_Code;  // stored protected for the current user
  bool LoadOpti = true;
  bool AdrLstMerkmal = false;
  bool AdrLstBestFit = true;
  int CMode = 0;
  int CC = 0;  // registry value "CC#": 0 no scripts, 1 certified ones, 2 all
  bool AppProtocol = true;
  int FTSMaxResults = 50;
  QStringList MailText;
  bool MailUseHTML = false;

  // Other keys.
  bool SendMailAsAttach = false;    // Software\korrand\QRTO
  bool UsePhoneAP = false;          // Software\korrand\velm4\UserDfn
  bool UseFooter = true;            // Software\korrand\velm4\ActiveFax
  bool Visible = false;             // Software\korrand\velm4\ActiveFax
  bool ArchiveAttachments = true;   // Software\korrand\velm4\Env
  int DubScore = 285;               // Software\korrand\velm4\Env, 0..330
  bool UseStdOutboxFolder = false;  // Software\korrand\velm4\Office\MS
  QString OutboxFolder_Name;        // Software\korrand\velm4\Office\MS
  QString OutboxFolder_EntryID;
  QString OutboxFolder_StoreID;

  // Values of the data basics (Software\korrand\velm1\SubSystem and
  // Software\korrand\QRTO), read by LoadDataBasics.
  QString StdLangDriver = QStringLiteral("ISO8859_1");
  QString StdLangCollate = QStringLiteral("DE_DE");
  QString Cache = QStringLiteral("used");
  QString autoclearing = QStringLiteral("used");
  QString wordversion = QStringLiteral("0");
  QString format = QStringLiteral("0");
  QString autoconfig = QStringLiteral("0");

  // The password of the database administrator "SYSDBA" for tenant
  // connections: SubSystem value "DBAPassword", stored protected for the
  // current user (a value found in the clear is read as well). It never goes
  // into a log line or a message.
  QString DBAPassword = QStringLiteral("pinecrowd");
};

}  // namespace velmora::core
