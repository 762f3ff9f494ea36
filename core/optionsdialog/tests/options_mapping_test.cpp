#include "core/options/velm_options.h"
#include "core/optionsdialog/options_form_values.h"
#include "core/optionsdialog/options_page_layout.h"
#include "core/optionsdialog/standard_options.h"
#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <functional>

namespace velmora::core::optionsdialog {
namespace {

using Values = OptionsFormValues;

// The lists the dialog would find on the system.
FormSources sources() {
  FormSources s;
  s.printers = {QStringLiteral("Drucker A"), QStringLiteral("Drucker B")};
  s.folders = {{QStringLiteral("Postausgang"), QStringLiteral("E1"), QStringLiteral("S1")},
               {QStringLiteral("Gesendet"), QStringLiteral("E2"), QStringLiteral("S2")}};
  return s;
}

// One option of the dialog: a value that differs from the fresh default is
// set, the control must show it, and OK must write it into fresh options.
struct MappingCase {
  const char* name;
  std::function<void(TvelmOptions&)> set;
  std::function<QVariant(const Values&)> control;
  QVariant shown;
  std::function<QVariant(const TvelmOptions&)> option;
};

// A Boolean option flipped from its default; `inverted` for a control that
// shows the opposite ("Nur persönliche Telefonaktionen" is not TAkAll).
MappingCase flip(const char* name, bool TvelmOptions::*member, std::function<bool(const Values&)> control,
                 bool inverted = false) {
  const bool flipped = !(TvelmOptions().*member);
  return {name, [=](TvelmOptions& o) { o.*member = flipped; },
          [control](const Values& v) { return QVariant(control(v)); }, QVariant(inverted ? !flipped : flipped),
          [=](const TvelmOptions& o) { return QVariant(o.*member); }};
}

template <typename T>
MappingCase value(const char* name, T TvelmOptions::*member, T stored, std::function<QVariant(const Values&)> control,
                  QVariant shown) {
  return {name, [=](TvelmOptions& o) { o.*member = stored; }, control, shown,
          [=](const TvelmOptions& o) { return QVariant::fromValue(o.*member); }};
}

const MappingCase kMappingCases[] = {
    value<QString>(
        "FaxSrv", &TvelmOptions::FaxSrv, "ACTIVEFAX", [](const Values& v) { return v.faxservice; }, 2),
    value<QString>(
        "Printer", &TvelmOptions::Printer, "Drucker B", [](const Values& v) { return v.stdprinter; }, 2),
    flip("Prnabs", &TvelmOptions::Prnabs, [](const Values& v) { return v.printabsender; }),
    value<QString>(
        "Money", &TvelmOptions::Money, "SFr", [](const Values& v) { return v.land_cur; }, "SFr"),
    flip("UseKeyAssist", &TvelmOptions::UseKeyAssist, [](const Values& v) { return v.be_common[0]; }),
    flip("Xtrasearch", &TvelmOptions::Xtrasearch, [](const Values& v) { return v.be_common[1]; }),
    flip("UseQDataSet", &TvelmOptions::UseQDataSet, [](const Values& v) { return v.be_common[2]; }),
    flip("AskIfAPNew", &TvelmOptions::AskIfAPNew, [](const Values& v) { return v.be_common[3]; }),
    flip("ShowXtraInfo", &TvelmOptions::ShowXtraInfo, [](const Values& v) { return v.be_common[4]; }),
    flip("AddBirthday", &TvelmOptions::AddBirthday, [](const Values& v) { return v.be_common[5]; }),
    flip("UsePhoneAP", &TvelmOptions::UsePhoneAP, [](const Values& v) { return v.be_common[6]; }),
    flip("UseStdType", &TvelmOptions::UseStdType, [](const Values& v) { return v.be_contact[0]; }),
    flip("CreateContact", &TvelmOptions::CreateContact, [](const Values& v) { return v.be_contact[1]; }),
    flip("TAkTeam", &TvelmOptions::TAkTeam, [](const Values& v) { return v.be_tak[0]; }),
    flip(
        "TAkAll", &TvelmOptions::TAkAll, [](const Values& v) { return v.be_tak[1]; }, true),
    flip("CheckStreet", &TvelmOptions::CheckStreet, [](const Values& v) { return v.be_fields[0]; }),
    flip("CheckPLZ", &TvelmOptions::CheckPLZ, [](const Values& v) { return v.be_fields[1]; }),
    flip("CheckOrt", &TvelmOptions::CheckOrt, [](const Values& v) { return v.be_fields[2]; }),
    flip("CheckTelefon", &TvelmOptions::CheckTelefon, [](const Values& v) { return v.be_fields[3]; }),
    flip("CheckEMail", &TvelmOptions::CheckEMail, [](const Values& v) { return v.be_fields[4]; }),
    value<int>(
        "StdAdressTyp", &TvelmOptions::StdAdressTyp, 2, [](const Values& v) { return v.adressTyp; }, 2),
    flip("SendMailAsAttach", &TvelmOptions::SendMailAsAttach, [](const Values& v) { return v.be_email[0]; }),
    flip("QrtoCloseAllWordDocs", &TvelmOptions::QrtoCloseAllWordDocs, [](const Values& v) { return v.be_email[1]; }),
    flip("ArchiveAttachments", &TvelmOptions::ArchiveAttachments, [](const Values& v) { return v.be_email[2]; }),
    flip("DocAutoArchive", &TvelmOptions::DocAutoArchive, [](const Values& v) { return v.be_dok[0]; }),
    flip("DocFailedDel", &TvelmOptions::DocFailedDel, [](const Values& v) { return v.be_dok[1]; }),
    flip("UseOwnSymbols", &TvelmOptions::UseOwnSymbols, [](const Values& v) { return v.trm_useown[0]; }),
    flip("delengs", &TvelmOptions::delengs, [](const Values& v) { return v.trm_useown[1]; }),
    flip("viewoldengaging", &TvelmOptions::viewoldengaging, [](const Values& v) { return v.trm_useown[2]; }),
    flip("ViewAP", &TvelmOptions::ViewAP, [](const Values& v) { return v.trm_useown[3]; }),
    flip("ViewContact", &TvelmOptions::ViewContact, [](const Values& v) { return v.trm_useown[4]; }),
    flip("AppProtocol", &TvelmOptions::AppProtocol, [](const Values& v) { return v.trm_useown[5]; }),
    value<QString>(
        "MoneyF1", &TvelmOptions::MoneyF1, "###", [](const Values& v) { return v.land_curf1; }, "###"),
    value<QString>(
        "MoneyF2", &TvelmOptions::MoneyF2, "#", [](const Values& v) { return v.land_curf2; }, "#"),
    flip("AdrLstMerkmal", &TvelmOptions::AdrLstMerkmal, [](const Values& v) { return v.be_adrlst[0]; }),
    flip("AdrLstBestFit", &TvelmOptions::AdrLstBestFit, [](const Values& v) { return v.be_adrlst[1]; }),
    value<int>(
        "FTSMaxResults", &TvelmOptions::FTSMaxResults, 120, [](const Values& v) { return v.fts_maxres; }, 120),
    value<QStringList>(
        "MailText", &TvelmOptions::MailText, {"Hallo", "Welt"}, [](const Values& v) { return v.eMailText; },
        "Hallo\nWelt"),
    flip("MailUseHTML", &TvelmOptions::MailUseHTML, [](const Values& v) { return v.eMailHTML; }),
    flip("MerlinLoad", &TvelmOptions::MerlinLoad, [](const Values& v) { return v.merlinShow; }),
    value<int>(
        "MerlinSkill", &TvelmOptions::MerlinSkill, 3, [](const Values& v) { return v.merlinMuch; }, false),
    value<int>(
        "DubScore", &TvelmOptions::DubScore, 330, [](const Values& v) { return v.dubScorePercent; }, 100),
    flip("UseCTI", &TvelmOptions::UseCTI, [](const Values& v) { return v.useCti; }),
    value<int>(
        "CTIc21param1", &TvelmOptions::CTIc21param1, 5, [](const Values& v) { return v.tosel; }, 5),
    flip("CTIc21param2", &TvelmOptions::CTIc21param2, [](const Values& v) { return v.cti_usev; }),
    flip("UseTransDail", &TvelmOptions::UseTransDail, [](const Values& v) { return v.chk_windowwahlp; }),
    flip("CTIc21tolerant", &TvelmOptions::CTIc21tolerant, [](const Values& v) { return v.cti_usetolerant; }),
    value<QString>(
        "wordversion", &TvelmOptions::wordversion, "3", [](const Values& v) { return v.qrtowordver; }, 3),
    value<QString>(
        "format", &TvelmOptions::format, "1", [](const Values& v) { return v.qrtoformat; }, 1),
    value<QString>(
        "autoconfig", &TvelmOptions::autoconfig, "1", [](const Values& v) { return v.qrtoautoconfig; }, false),
    flip("UseStdOutboxFolder", &TvelmOptions::UseStdOutboxFolder, [](const Values& v) { return v.msoutlookstdfolder; }),
    {"OutboxFolder",
     [](TvelmOptions& o) {
       o.UseStdOutboxFolder = true;
       o.OutboxFolder_Name = QStringLiteral("Gesendet");
       o.OutboxFolder_EntryID = QStringLiteral("E2");
       o.OutboxFolder_StoreID = QStringLiteral("S2");
     },
     [](const Values& v) { return v.msoutlookmanfld; }, 1,
     [](const TvelmOptions& o) {
       return QVariant(QStringList{o.OutboxFolder_Name, o.OutboxFolder_EntryID, o.OutboxFolder_StoreID});
     }},
    flip("AutoUpdate", &TvelmOptions::AutoUpdate, [](const Values& v) { return v.autoUse; }),
    value<QString>(
        "AU_Server", &TvelmOptions::AU_Server, "upd.example", [](const Values& v) { return v.auto_server; },
        "upd.example"),
    value<QString>(
        "AU_User", &TvelmOptions::AU_User, "anna", [](const Values& v) { return v.auto_user; }, "anna"),
    value<QString>(
        "AU_Code", &TvelmOptions::AU_Code, "geheim", [](const Values& v) { return v.auto_code; }, "geheim"),
    value<QString>(
        "StdLangDriver", &TvelmOptions::StdLangDriver, "NONE", [](const Values& v) { return v.sprachtreiber; }, 1),
    value<QString>(
        "StdLangCollate", &TvelmOptions::StdLangCollate, "EN_US", [](const Values& v) { return v.sorttreiber; }, 1),
    value<QString>(
        "Cache", &TvelmOptions::Cache, "/var/cache/velmora", [](const Values& v) { return v.cache_folder; },
        "/var/cache/velmora"),
    value<QString>(
        "autoclearing", &TvelmOptions::autoclearing, "", [](const Values& v) { return v.cache_autodel; }, false),
    flip("UseFooter", &TvelmOptions::UseFooter, [](const Values& v) { return v.activeFaxFooter; }),
    flip("Visible", &TvelmOptions::Visible, [](const Values& v) { return v.activeFaxVisible; }),
    value<int>(
        "CMode", &TvelmOptions::CMode, 1, [](const Values& v) { return v.custommode; }, true),
    value<int>(
        "CC", &TvelmOptions::CC, 2, [](const Values& v) { return v.runstate; }, 2),
};

class OptionMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(OptionMapping, TheControlShowsTheOptionAndOkWritesItBack) {
  const MappingCase& c = GetParam();
  TvelmOptions edited;
  c.set(edited);
  ASSERT_NE(c.option(edited), c.option(TvelmOptions())) << "the case must differ from the default";

  const Values shown = readFormValues(edited, sources());
  EXPECT_EQ(c.control(shown), c.shown);

  TvelmOptions fresh;
  writeFormValues(shown, fresh);
  EXPECT_EQ(c.option(fresh), c.option(edited));
}

INSTANTIATE_TEST_SUITE_P(EveryOption, OptionMapping, ::testing::ValuesIn(kMappingCases), velmora::testing::caseName);

// Values the controls cannot hold as they are: what OK stores after one
// pass through the dialog without a change.
struct EdgeCase {
  const char* name;
  std::function<void(TvelmOptions&)> set;
  std::function<QVariant(const TvelmOptions&)> option;
  QVariant stored;
};

const EdgeCase kEdgeCases[] = {
    {"DubScore285Stores283", [](TvelmOptions& o) { o.DubScore = 285; },
     [](const TvelmOptions& o) { return o.DubScore; }, 283},
    {"DubScore0KeepsTheLowestPercent", [](TvelmOptions& o) { o.DubScore = 0; },
     [](const TvelmOptions& o) { return o.DubScore; }, 3},
    {"MerlinSkill7IsMuch", [](TvelmOptions& o) { o.MerlinSkill = 7; },
     [](const TvelmOptions& o) { return o.MerlinSkill; }, 10},
    {"MerlinSkill3StaysLittle", [](TvelmOptions& o) { o.MerlinSkill = 3; },
     [](const TvelmOptions& o) { return o.MerlinSkill; }, 3},
    {"EmptyCurrencyIsEuro", [](TvelmOptions& o) { o.Money.clear(); }, [](const TvelmOptions& o) { return o.Money; },
     QStringLiteral("€")},
    {"EmptyFormatBeforeTheComma", [](TvelmOptions& o) { o.MoneyF1.clear(); },
     [](const TvelmOptions& o) { return o.MoneyF1; }, "#####"},
    {"EmptyFormatAfterTheComma", [](TvelmOptions& o) { o.MoneyF2.clear(); },
     [](const TvelmOptions& o) { return o.MoneyF2; }, "##"},
    {"WordVersionNoNumber", [](TvelmOptions& o) { o.wordversion = "x"; },
     [](const TvelmOptions& o) { return o.wordversion; }, "0"},
    {"WordVersionPastTheList", [](TvelmOptions& o) { o.wordversion = "9"; },
     [](const TvelmOptions& o) { return o.wordversion; }, "0"},
    {"FormatNoNumber", [](TvelmOptions& o) { o.format = "Text"; }, [](const TvelmOptions& o) { return o.format; }, "0"},
    {"UnknownLanguageDriverStoresEmpty", [](TvelmOptions& o) { o.StdLangDriver = "UTF8"; },
     [](const TvelmOptions& o) { return o.StdLangDriver; }, ""},
    {"UnknownCollationStoresEmpty", [](TvelmOptions& o) { o.StdLangCollate = "FR_FR"; },
     [](const TvelmOptions& o) { return o.StdLangCollate; }, ""},
    {"UnknownPrinterIsAutomatic", [](TvelmOptions& o) { o.Printer = "Weg"; },
     [](const TvelmOptions& o) { return o.Printer; }, "Automatisch"},
    {"AddressTypeOutOfRangeIsKept", [](TvelmOptions& o) { o.StdAdressTyp = 5; },
     [](const TvelmOptions& o) { return o.StdAdressTyp; }, 5},
    {"ScriptRunStatePastTheListIsAll", [](TvelmOptions& o) { o.CC = 7; }, [](const TvelmOptions& o) { return o.CC; },
     2},
    {"SliderBelowItsRange", [](TvelmOptions& o) { o.CTIc21param1 = 0; },
     [](const TvelmOptions& o) { return o.CTIc21param1; }, 2},
};

class OptionEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(OptionEdge, OkAfterOpeningStoresTheControlsValue) {
  const EdgeCase& c = GetParam();
  TvelmOptions options;
  c.set(options);
  writeFormValues(readFormValues(options, sources()), options);
  EXPECT_EQ(c.option(options), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Edges, OptionEdge, ::testing::ValuesIn(kEdgeCases), velmora::testing::caseName);

TEST(OptionMappingRules, DuplicateScoreConvertsWithWholeNumberDivision) {
  EXPECT_EQ(dubScoreToPercent(285), 86);
  EXPECT_EQ(percentToDubScore(86), 283);
  EXPECT_EQ(dubScoreToPercent(330), 100);
  EXPECT_EQ(dubScoreToPercent(0), 1);
  EXPECT_EQ(dubScoreToPercent(1000), 100);
}

TEST(OptionMappingRules, NoOfficeChoiceIsReportedAndStoredAsTheFirstEntry) {
  TvelmOptions options;
  options.wordversion = options.format = QStringLiteral("2");
  Values values = readFormValues(options, sources());
  values.qrtowordver = -1;
  values.qrtoformat = -1;
  const WriteOutcome outcome = writeFormValues(values, options);
  EXPECT_TRUE(outcome.officeVersionMissing);
  EXPECT_TRUE(outcome.mailFormatMissing);
  EXPECT_EQ(options.wordversion, QStringLiteral("0"));
  EXPECT_EQ(options.format, QStringLiteral("0"));
  EXPECT_TRUE(missingOfficeChoiceWarning().contains(QStringLiteral("\"Office 97\"")));

  values.qrtowordver = values.qrtoformat = 1;
  EXPECT_FALSE(writeFormValues(values, options).officeVersionMissing);
}

TEST(OptionMappingRules, TheOutboxFolderIsWrittenOnlyWhileChosenManually) {
  TvelmOptions options;
  options.OutboxFolder_Name = QStringLiteral("Alt");
  Values values = readFormValues(options, sources());
  EXPECT_EQ(values.msoutlookmanfld, -1);  // a stored folder the mail client lacks
  values.msoutlookmanfld = 0;             // chosen, but the box is off
  writeFormValues(values, options);
  EXPECT_EQ(options.OutboxFolder_Name, QStringLiteral("Alt"));

  values.msoutlookstdfolder = true;
  writeFormValues(values, options);
  EXPECT_EQ(options.OutboxFolder_Name, QStringLiteral("Postausgang"));
  EXPECT_EQ(options.OutboxFolder_EntryID, QStringLiteral("E1"));
  EXPECT_EQ(options.OutboxFolder_StoreID, QStringLiteral("S1"));
}

struct LayoutCase {
  const char* name;
  int index;
  std::vector<int> visible;
  int active;
  bool standard;
};

const LayoutCase kLayoutCases[] = {
    {"AllPages", -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, false},
    {"AllPagesWithStandard", -6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, true},
    {"OtherNegative", -2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, false},
    {"FirstPageAlone", 0, {0}, 0, false},
    {"BehaviourAlone", 1, {1}, 1, false},
    {"MailAlone", 2, {2}, 2, false},
    {"LastPageAlone", 9, {9}, 9, false},
    {"PastTheLastPage", 10, {}, -1, false},
};

class PageLayoutByIndex : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PageLayoutByIndex, ShowsThePagesOfTheIndex) {
  const LayoutCase& c = GetParam();
  const PageLayout layout = pageLayoutFor(c.index);
  std::vector<int> visible;
  for (int page = 0; page < kPageCount; ++page)
    if (layout.visible[static_cast<std::size_t>(page)]) visible.push_back(page);
  EXPECT_EQ(visible, c.visible);
  EXPECT_EQ(layout.activePage, c.active);
  EXPECT_EQ(layout.standardButton, c.standard);
}

INSTANTIATE_TEST_SUITE_P(Indices, PageLayoutByIndex, ::testing::ValuesIn(kLayoutCases), velmora::testing::caseName);

TEST(StandardOptions, SetTheNamedOptionsAndKeepTheOthers) {
  TvelmOptions options;
  options.viewoldengaging = false;
  options.delengs = true;
  options.FaxSrv = QStringLiteral("WINFAX");
  options.TAkTeam = false;
  options.Xtrasearch = false;
  options.MerlinSkill = 3;
  options.CheckStreet = false;
  options.StdAdressTyp = 2;
  options.Money = QStringLiteral("$");
  options.UseCTI = true;
  options.CTIc21param1 = 6;
  options.UseOwnSymbols = true;
  options.FTSMaxResults = 7;
  // Not among the standard options:
  options.AutoUpdate = true;
  options.DubScore = 100;
  options.ViewContact = false;
  options.AU_Server = QStringLiteral("srv");

  applyStandardOptions(options, {QStringLiteral("Erster"), QStringLiteral("Zweiter")});

  EXPECT_TRUE(options.viewoldengaging);
  EXPECT_FALSE(options.delengs);
  EXPECT_EQ(options.Printer, QStringLiteral("Erster"));
  EXPECT_EQ(options.FaxSrv, QStringLiteral("MSFAX"));
  EXPECT_TRUE(options.TAkTeam);
  EXPECT_TRUE(options.Xtrasearch);
  EXPECT_EQ(options.MerlinSkill, 10);
  EXPECT_TRUE(options.CheckStreet);
  EXPECT_EQ(options.StdAdressTyp, 0);
  EXPECT_EQ(options.Money, QStringLiteral("€"));
  EXPECT_FALSE(options.UseCTI);
  EXPECT_EQ(options.CTIc21param1, 2);
  EXPECT_FALSE(options.UseOwnSymbols);
  EXPECT_EQ(options.FTSMaxResults, 50);

  EXPECT_TRUE(options.AutoUpdate);
  EXPECT_EQ(options.DubScore, 100);
  EXPECT_FALSE(options.ViewContact);
  EXPECT_EQ(options.AU_Server, QStringLiteral("srv"));
}

TEST(StandardOptions, WithoutPrintersThePrinterStays) {
  TvelmOptions options;
  options.Printer = QStringLiteral("Alt");
  applyStandardOptions(options, {});
  EXPECT_EQ(options.Printer, QStringLiteral("Alt"));
}

}  // namespace
}  // namespace velmora::core::optionsdialog
