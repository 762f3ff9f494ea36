#include "core/options/option_table.h"

#include "core/options/option_keys.h"
#include "core/options/setting_values.h"

namespace velmora::core {

namespace {

using namespace optionkeys;
using O = TvelmOptions;

OptionDescriptor entry(const QString& key, const char* name, OptionKind kind, OptionField field) {
  const QString valueName = QString::fromLatin1(name);
  return OptionDescriptor{key, valueName, valueName, kind, field};
}

OptionDescriptor flag(const QString& key, const char* name, bool O::*field) {
  return entry(key, name, OptionKind::Boolean, field);
}
OptionDescriptor number(const QString& key, const char* name, int O::*field) {
  return entry(key, name, OptionKind::Integer, field);
}
OptionDescriptor text(const QString& key, const char* name, QString O::*field) {
  return entry(key, name, OptionKind::String, field);
}

// Saving writes these two names in small letters.
OptionDescriptor savedLowerCase(OptionDescriptor descriptor) {
  descriptor.saveName = descriptor.valueName.toLower();
  return descriptor;
}

std::vector<OptionDescriptor> buildOptionTable() {
  return {
      flag(kEnv, "viewoldengaging", &O::viewoldengaging),
      flag(kEnv, "delengs", &O::delengs),
      text(kEnv, "Printer", &O::Printer),
      text(kEnv, "FaxSrv", &O::FaxSrv),
      flag(kEnv, "TAkTeam", &O::TAkTeam),
      flag(kEnv, "TAkAll", &O::TAkAll),
      flag(kEnv, "AddBirthday", &O::AddBirthday),
      flag(kEnv, "UseStdType", &O::UseStdType),
      flag(kEnv, "UseQDataSet", &O::UseQDataSet),
      flag(kEnv, "UseKeyAssist", &O::UseKeyAssist),
      savedLowerCase(flag(kEnv, "Xtrasearch", &O::Xtrasearch)),
      savedLowerCase(flag(kEnv, "Prnabs", &O::Prnabs)),
      flag(kEnv, "ViewAP", &O::ViewAP),
      flag(kEnv, "ViewContact", &O::ViewContact),
      flag(kEnv, "AskIfAPNew", &O::AskIfAPNew),
      flag(kEnv, "CreateContact", &O::CreateContact),
      number(kEnv, "MerlinSkill", &O::MerlinSkill),
      flag(kEnv, "MerlinLoad", &O::MerlinLoad),
      flag(kEnv, "CheckStreet", &O::CheckStreet),
      flag(kEnv, "CheckPLZ", &O::CheckPLZ),
      flag(kEnv, "CheckOrt", &O::CheckOrt),
      flag(kEnv, "CheckEMail", &O::CheckEMail),
      flag(kEnv, "CheckTelefon", &O::CheckTelefon),
      number(kEnv, "StdAdressTyp", &O::StdAdressTyp),
      flag(kEnv, "ServiceDIA", &O::ServiceDIA),
      text(kEnv, "Money", &O::Money),
      text(kEnv, "MoneyF1", &O::MoneyF1),
      text(kEnv, "MoneyF2", &O::MoneyF2),
      flag(kEnv, "ShowXtraInfo", &O::ShowXtraInfo),
      flag(kEnv, "UseCTI", &O::UseCTI),
      number(kEnv, "CTIc21param1", &O::CTIc21param1),
      flag(kEnv, "CTIc21param2", &O::CTIc21param2),
      flag(kEnv, "UseTransDail", &O::UseTransDail),
      flag(kEnv, "CTIc21tolerant", &O::CTIc21tolerant),
      flag(kEnv, "DocAutoArchive", &O::DocAutoArchive),
      flag(kEnv, "DocFailedDel", &O::DocFailedDel),
      flag(kEnv, "QrtoCloseAllWordDocs", &O::QrtoCloseAllWordDocs),
      flag(kEnv, "UseOwnSymbols", &O::UseOwnSymbols),
      flag(kEnv, "AutoUpdate", &O::AutoUpdate),
      text(kEnv, "AU_Server", &O::AU_Server),
      text(kEnv, "AU_User", &O::AU_User),
      entry(kEnv, "AU_Code", OptionKind::ProtectedString, &O::AU_Code),
      flag(kEnv, "LoadOpti", &O::LoadOpti),
      flag(kEnv, "AdrLstMerkmal", &O::AdrLstMerkmal),
      flag(kEnv, "AdrLstBestFit", &O::AdrLstBestFit),
      number(kEnv, "CMode", &O::CMode),
      number(kEnv, "CC#", &O::CC),
      flag(kEnv, "AppProtocol", &O::AppProtocol),
      number(kEnv, "FTSMaxResults", &O::FTSMaxResults),
      entry(kEnv, "MailText", OptionKind::StringList, &O::MailText),
      flag(kEnv, "MailUseHTML", &O::MailUseHTML),

      flag(kQrto, "SendMailAsAttach", &O::SendMailAsAttach),
      flag(kUserDfn, "UsePhoneAP", &O::UsePhoneAP),
      flag(kActiveFax, "UseFooter", &O::UseFooter),
      flag(kActiveFax, "Visible", &O::Visible),
      flag(kEnv4, "ArchiveAttachments", &O::ArchiveAttachments),
      number(kEnv4, "DubScore", &O::DubScore),
      flag(kOfficeMs, "UseStdOutboxFolder", &O::UseStdOutboxFolder),
      text(kOfficeMs, "OutboxFolder_Name", &O::OutboxFolder_Name),
      text(kOfficeMs, "OutboxFolder_EntryID", &O::OutboxFolder_EntryID),
      text(kOfficeMs, "OutboxFolder_StoreID", &O::OutboxFolder_StoreID),
  };
}

template <typename T>
T O::*fieldOf(const OptionDescriptor& descriptor) {
  return std::get<T O::*>(descriptor.field);
}

void loadField(const OptionDescriptor& d, TvelmOptions& options, const TvelmOptions& defaults) {
  switch (d.kind) {
    case OptionKind::Boolean: {
      auto field = fieldOf<bool>(d);
      options.*field = readBoolSetting(d.key, d.valueName, defaults.*field);
      return;
    }
    case OptionKind::Integer: {
      auto field = fieldOf<int>(d);
      options.*field = readIntegerSetting(d.key, d.valueName, defaults.*field);
      return;
    }
    case OptionKind::String: {
      auto field = fieldOf<QString>(d);
      options.*field = readStringSetting(d.key, d.valueName, defaults.*field);
      return;
    }
    case OptionKind::ProtectedString: {
      auto field = fieldOf<QString>(d);
      options.*field = readProtectedSetting(d.key, d.valueName, defaults.*field);
      return;
    }
    case OptionKind::StringList: options.*fieldOf<QStringList>(d) = readStringListSetting(d.key, d.valueName); return;
  }
}

void saveField(const OptionDescriptor& d, const TvelmOptions& options) {
  switch (d.kind) {
    case OptionKind::Boolean: writeBoolSetting(d.key, d.saveName, options.*fieldOf<bool>(d)); return;
    case OptionKind::Integer: writeIntegerSetting(d.key, d.saveName, options.*fieldOf<int>(d)); return;
    case OptionKind::String: writeStringSetting(d.key, d.saveName, options.*fieldOf<QString>(d)); return;
    case OptionKind::ProtectedString: writeProtectedSetting(d.key, d.saveName, options.*fieldOf<QString>(d)); return;
    case OptionKind::StringList: writeStringListSetting(d.key, d.saveName, options.*fieldOf<QStringList>(d)); return;
  }
}

}  // namespace

const std::vector<OptionDescriptor>& optionTable() {
  static const std::vector<OptionDescriptor> table = buildOptionTable();
  return table;
}

const std::vector<OptionDescriptor>& languageTable() {
  static const std::vector<OptionDescriptor> table = {
      text(kSubSystem, "StdLangDriver", &O::StdLangDriver),
      text(kSubSystem, "StdLangCollate", &O::StdLangCollate),
  };
  return table;
}

const std::vector<OptionDescriptor>& mailMergeTable() {
  static const std::vector<OptionDescriptor> table = {
      text(kQrto, "Cache", &O::Cache),
      text(kQrto, "autoclearing", &O::autoclearing),
      text(kQrto, "wordversion", &O::wordversion),
      text(kQrto, "format", &O::format),
      text(kQrto, "autoconfig", &O::autoconfig),
  };
  return table;
}

const OptionDescriptor& dbaPasswordOption() {
  static const OptionDescriptor descriptor =
      entry(kSubSystem, "DBAPassword", OptionKind::ProtectedString, &O::DBAPassword);
  return descriptor;
}

void loadOptionFields(const std::vector<OptionDescriptor>& table, TvelmOptions& options) {
  const TvelmOptions defaults;
  for (const OptionDescriptor& descriptor : table) loadField(descriptor, options, defaults);
}

void saveOptionFields(const std::vector<OptionDescriptor>& table, const TvelmOptions& options) {
  for (const OptionDescriptor& descriptor : table) saveField(descriptor, options);
}

}  // namespace velmora::core
