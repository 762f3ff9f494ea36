#include "core/options/option_keys.h"
#include "core/options/option_table.h"
#include "core/options/protected_text.h"
#include "core/options/setting_values.h"
#include "core/options/tests/fresh_settings.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

#include <QFileInfo>

namespace velmora::core {
namespace {

using namespace optionkeys;
using registry::Registry;

class OptionsTest : public testing::FreshSettings {
 protected:
  static Registry openKey(const QString& key) {
    Registry reg;
    EXPECT_TRUE(reg.OpenKey(QLatin1Char('\\') + key, true)) << key.toStdString();
    return reg;
  }

  // The stored string and the spelling of its name, or what went wrong.
  static QString storedText(const QString& key, const QString& name) {
    Registry reg;
    if (!reg.OpenKeyReadOnly(QLatin1Char('\\') + key)) return QStringLiteral("<no key>");
    for (const QString& stored : reg.GetValueNames()) {
      if (stored.compare(name, Qt::CaseInsensitive) != 0) continue;
      if (stored != name) return QStringLiteral("<spelled ") + stored + QLatin1Char('>');
      try {
        return reg.ReadString(stored);
      } catch (const registry::RegistryError&) {
        return QStringLiteral("<not a string>");
      }
    }
    return QStringLiteral("<missing>");
  }

  static void saveAll(const TvelmOptions& options) {
    saveOptionFields(optionTable(), options);
    saveOptionFields(languageTable(), options);
    saveOptionFields(mailMergeTable(), options);
  }
  static void loadAll(TvelmOptions& options) {
    loadOptionFields(optionTable(), options);
    loadOptionFields(languageTable(), options);
    loadOptionFields(mailMergeTable(), options);
  }
};

struct StoredDefault {
  QString key;
  const char* name;
  const char* text;
};

// Every option of a fresh installation as saving stores it: key, value name
// (in the spelling saving writes), and the text of its default.
TEST_F(OptionsTest, SavingTheDefaultsStoresEveryOptionUnderItsKeyAsText) {
  const StoredDefault expected[] = {
      {kEnv, "viewoldengaging", "1"},
      {kEnv, "delengs", "0"},
      {kEnv, "Printer", ""},
      {kEnv, "FaxSrv", "MSFAX"},
      {kEnv, "TAkTeam", "0"},
      {kEnv, "TAkAll", "1"},
      {kEnv, "AddBirthday", "1"},
      {kEnv, "UseStdType", "0"},
      {kEnv, "UseQDataSet", "1"},
      {kEnv, "UseKeyAssist", "1"},
      {kEnv, "xtrasearch", "0"},
      {kEnv, "prnabs", "1"},
      {kEnv, "ViewAP", "1"},
      {kEnv, "ViewContact", "1"},
      {kEnv, "AskIfAPNew", "1"},
      {kEnv, "CreateContact", "1"},
      {kEnv, "MerlinSkill", "10"},
      {kEnv, "MerlinLoad", "1"},
      {kEnv, "CheckStreet", "0"},
      {kEnv, "CheckPLZ", "0"},
      {kEnv, "CheckOrt", "0"},
      {kEnv, "CheckEMail", "0"},
      {kEnv, "CheckTelefon", "0"},
      {kEnv, "StdAdressTyp", "0"},
      {kEnv, "ServiceDIA", "1"},
      {kEnv, "MoneyF1", "#####"},
      {kEnv, "MoneyF2", "##"},
      {kEnv, "ShowXtraInfo", "1"},
      {kEnv, "UseCTI", "0"},
      {kEnv, "CTIc21param1", "2"},
      {kEnv, "CTIc21param2", "0"},
      {kEnv, "UseTransDail", "0"},
      {kEnv, "CTIc21tolerant", "1"},
      {kEnv, "DocAutoArchive", "1"},
      {kEnv, "DocFailedDel", "1"},
      {kEnv, "QrtoCloseAllWordDocs", "1"},
      {kEnv, "UseOwnSymbols", "0"},
      {kEnv, "AutoUpdate", "0"},
      {kEnv, "AU_Server", ""},
      {kEnv, "AU_User", ""},
      {kEnv, "AU_Code", ""},
      {kEnv, "LoadOpti", "1"},
      {kEnv, "AdrLstMerkmal", "0"},
      {kEnv, "AdrLstBestFit", "1"},
      {kEnv, "CMode", "0"},
      {kEnv, "CC#", "0"},
      {kEnv, "AppProtocol", "1"},
      {kEnv, "FTSMaxResults", "50"},
      {kEnv, "MailUseHTML", "0"},
      {kQrto, "SendMailAsAttach", "0"},
      {kUserDfn, "UsePhoneAP", "0"},
      {kActiveFax, "UseFooter", "1"},
      {kActiveFax, "Visible", "0"},
      {kEnv4, "ArchiveAttachments", "1"},
      {kEnv4, "DubScore", "285"},
      {kOfficeMs, "UseStdOutboxFolder", "0"},
      {kOfficeMs, "OutboxFolder_Name", ""},
      {kOfficeMs, "OutboxFolder_EntryID", ""},
      {kOfficeMs, "OutboxFolder_StoreID", ""},
      {kSubSystem, "StdLangDriver", "ISO8859_1"},
      {kSubSystem, "StdLangCollate", "DE_DE"},
      {kQrto, "Cache", "used"},
      {kQrto, "autoclearing", "used"},
      {kQrto, "wordversion", "0"},
      {kQrto, "format", "0"},
      {kQrto, "autoconfig", "0"},
  };
  saveAll(TvelmOptions());
  for (const StoredDefault& option : expected) {
    EXPECT_EQ(storedText(option.key, QString::fromLatin1(option.name)), QString::fromUtf8(option.text))
        << option.key.toStdString() << "\\" << option.name;
  }
  // The currency symbol's default is the system's; it is stored as a string.
  EXPECT_EQ(storedText(kEnv, QStringLiteral("Money")), TvelmOptions().Money);
  // The e-mail text is a string list with a count of 0.
  EXPECT_EQ(openKey(kEnv + QStringLiteral("\\MailText")).ReadInteger(QStringLiteral("Items")), 0);
}

// Every field, changed away from its default, comes back after a save and a
// load: no two options share a registry value and none is lost.
TEST_F(OptionsTest, EveryChangedOptionSurvivesSaveAndLoad) {
  TvelmOptions changed;
  int n = 0;
  auto change = [&](const std::vector<OptionDescriptor>& table) {
    for (const OptionDescriptor& d : table) {
      ++n;
      std::visit(
          [&](auto field) {
            using T = std::remove_reference_t<decltype(changed.*field)>;
            if constexpr (std::is_same_v<T, bool>) changed.*field = !(changed.*field);
            if constexpr (std::is_same_v<T, int>) changed.*field = 1000 + n;
            if constexpr (std::is_same_v<T, QString>) changed.*field = QStringLiteral("Wert %1 äß").arg(n);
            if constexpr (std::is_same_v<T, QStringList>)
              changed.*field = {QStringLiteral("a"), QString(), QStringLiteral("c")};
          },
          d.field);
    }
  };
  change(optionTable());
  change(languageTable());
  change(mailMergeTable());
  saveAll(changed);

  TvelmOptions loaded;
  loadAll(loaded);
  for (const auto* table : {&optionTable(), &languageTable(), &mailMergeTable()}) {
    for (const OptionDescriptor& d : *table) {
      std::visit([&](auto field) { EXPECT_EQ(loaded.*field, changed.*field) << d.valueName.toStdString(); }, d.field);
    }
  }
  // The list of three lines lies as Items = 3 and the values "1" to "3".
  Registry list = openKey(kEnv + QStringLiteral("\\MailText"));
  EXPECT_EQ(list.ReadInteger(QStringLiteral("Items")), 3);
  EXPECT_EQ(list.ReadString(QStringLiteral("3")), QStringLiteral("c"));
}

TEST_F(OptionsTest, SavingOverAnOlderSpellingKeepsIt) {
  openKey(kEnv).WriteString(QStringLiteral("Xtrasearch"), QStringLiteral("0"));
  TvelmOptions options;
  options.Xtrasearch = true;
  saveOptionFields(optionTable(), options);
  EXPECT_EQ(storedText(kEnv, QStringLiteral("Xtrasearch")), QStringLiteral("1"));
}

// A stored value of the wrong kind or a number text that is no number
// gives the default and a log line naming the value; "stored as" is a text,
// or a double word when it starts with "dword:".
struct BadValue {
  const char* name;
  QString key;
  const char* value;
  const char* storedAs;
  std::function<bool(const TvelmOptions&)> holdsDefault;
  bool logged;
};

TEST_F(OptionsTest, BadStoredValuesGiveTheDefault) {
  const BadValue cases[] = {
      {"number that is a word", kEnv4, "DubScore", "viel", [](auto& o) { return o.DubScore == 285; }, true},
      {"number as double word", kEnv4, "DubScore", "dword:17", [](auto& o) { return o.DubScore == 285; }, true},
      {"number with trailing text", kEnv, "CC#", "2x", [](auto& o) { return o.CC == 0; }, true},
      {"empty number", kEnv, "FTSMaxResults", "", [](auto& o) { return o.FTSMaxResults == 50; }, true},
      {"flag that is a word", kEnv, "TAkAll", "ja", [](auto& o) { return o.TAkAll; }, true},
      {"flag as double word", kEnv, "UseCTI", "dword:1", [](auto& o) { return !o.UseCTI; }, true},
      {"text as double word", kEnv, "FaxSrv", "dword:3", [](auto& o) { return o.FaxSrv == u"MSFAX"; }, true},
      {"list whose count is text", kEnv, "MailText", "list-bad-count", [](auto& o) { return o.MailText.isEmpty(); },
       true},
      {"damaged protected text", kEnv, "AU_Code", "protected:1:AAAA", [](auto& o) { return o.AU_Code.isEmpty(); },
       true},
      {"missing value", kEnv, "MerlinSkill", nullptr, [](auto& o) { return o.MerlinSkill == 10; }, false},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const QString name = QString::fromLatin1(c.value);
    const QString stored = c.storedAs ? QString::fromUtf8(c.storedAs) : QString();
    if (stored.startsWith(QLatin1String("dword:"))) {
      openKey(c.key).WriteInteger(name, stored.mid(6).toInt());
    } else if (stored == QLatin1String("list-bad-count")) {
      Registry list = openKey(c.key + QLatin1Char('\\') + name);
      list.WriteString(QStringLiteral("Items"), QStringLiteral("drei"));
      list.WriteString(QStringLiteral("1"), QStringLiteral("Zeile"));
    } else if (c.storedAs != nullptr) {
      openKey(c.key).WriteString(name, stored);
    }
    TvelmOptions options;
    loadOptionFields(optionTable(), options);
    EXPECT_TRUE(c.holdsDefault(options));
    EXPECT_EQ(logText().contains(c.key + QLatin1Char('\\') + name + QStringLiteral(" unusable")), c.logged)
        << logText().toStdString();
  }
}

TEST_F(OptionsTest, NumbersAndFlagsReadAsTheSystemWroteThem) {
  openKey(kEnv).WriteString(QStringLiteral("TAkTeam"), QStringLiteral("5"));  // any number but 0 is true
  openKey(kEnv).WriteString(QStringLiteral("TAkAll"), QStringLiteral("0"));
  openKey(kEnv4).WriteString(QStringLiteral("DubScore"), QStringLiteral("-12"));
  TvelmOptions options;
  loadOptionFields(optionTable(), options);
  EXPECT_TRUE(options.TAkTeam);
  EXPECT_FALSE(options.TAkAll);
  EXPECT_EQ(options.DubScore, -12);
  EXPECT_TRUE(logText().isEmpty()) << logText().toStdString();
}

TEST_F(OptionsTest, TheProxyPasswordIsStoredProtectedAndReadBack) {
  TvelmOptions options;
  options.AU_Code = QStringLiteral("Geheim äöü 42");
  saveOptionFields(optionTable(), options);

  const QString stored = storedText(kEnv, QStringLiteral("AU_Code"));
  EXPECT_TRUE(isProtectedText(stored));
  EXPECT_FALSE(hiveText().contains(QStringLiteral("Geheim")));
  const QFileInfo key(registry::hiveFolder() + QStringLiteral("/userkey"));
  ASSERT_TRUE(key.exists());
  EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);

  TvelmOptions loaded;
  loadOptionFields(optionTable(), loaded);
  EXPECT_EQ(loaded.AU_Code, options.AU_Code);
}

TEST_F(OptionsTest, AProtectedTextOpensOnlyWithTheKeyItWasMadeWith) {
  const QString sealed = protectText(QStringLiteral("pw"));
  EXPECT_EQ(unprotectText(sealed), QStringLiteral("pw"));
  EXPECT_EQ(unprotectText(QStringLiteral("in the clear")), QStringLiteral("in the clear"));

  QString tampered = sealed;
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == u'A' ? u'B' : u'A';
  EXPECT_FALSE(unprotectText(tampered).has_value());

  ASSERT_TRUE(QFile::remove(registry::hiveFolder() + QStringLiteral("/userkey")));
  protectText(QStringLiteral("a new key"));
  EXPECT_FALSE(unprotectText(sealed).has_value());
}

}  // namespace
}  // namespace velmora::core
