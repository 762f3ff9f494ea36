#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The values of the options dialog's controls, apart from the widgets: what
// each control shows for the options (readFormValues) and what OK writes
// back from it (writeFormValues). The dialog only copies these values to and
// from its widgets, so the whole mapping is testable without a screen.
//
// A pick list's selection is an item index, -1 for no selection.
namespace velmora::core {
class TvelmOptions;
}

namespace velmora::core::optionsdialog {

// One folder of the mail client as the Outlook folder box lists it.
struct OutlookFolder {
  QString name;
  QString entryId;
  QString storeId;
};

// What the dialog needs of its surroundings to fill the lists.
struct FormSources {
  QStringList printers;                // the system's printers
  std::vector<OutlookFolder> folders;  // the mail client's folders (may be empty)
};

struct OptionsFormValues {
  // "Umgebung"
  int faxservice = -1;
  QStringList stdprinterItems;  // "Automatisch", then the printers
  int stdprinter = 0;
  bool printabsender = false;
  QString land_cur;
  // "Verhalten"
  std::array<bool, 7> be_common{};
  std::array<bool, 2> be_contact{};
  std::array<bool, 2> be_tak{};
  std::array<bool, 5> be_fields{};
  int adressTyp = -1;  // becorp 0, bemr 1, bemrs 2; -1 none checked
  std::array<bool, 3> be_email{};
  std::array<bool, 2> be_dok{};
  std::array<bool, 6> trm_useown{};
  QString land_curf1;
  QString land_curf2;
  std::array<bool, 2> be_adrlst{};
  int fts_maxres = 0;
  // "Freies eMail"
  QString eMailText;
  bool eMailHTML = false;
  // "Assistent"
  bool merlinShow = false;  // rdn_merlinshow, else rdn_merlinhide
  bool merlinMuch = false;  // rdn_merlin1 "Viel", else rdn_merlin2 "Wenig"
  // "Dubletten Check"
  int dubScorePercent = 1;
  // "CTI"
  bool useCti = false;  // rdn_usecti, else rdn_dontusecti
  int tosel = 2;
  bool cti_usev = false;
  bool chk_windowwahlp = false;
  bool cti_usetolerant = false;
  // "MS Office"
  int qrtowordver = -1;
  int qrtoformat = -1;
  bool qrtoautoconfig = false;
  bool msoutlookstdfolder = false;
  std::vector<OutlookFolder> outlookFolders;
  int msoutlookmanfld = -1;
  // "System"
  bool autoUse = false;  // auto_use, else auto_no
  QString auto_server;
  QString auto_user;
  QString auto_code;
  int sprachtreiber = -1;
  int sorttreiber = -1;
  QString cache_folder;
  bool cache_autodel = false;    // else cache_letitbe
  bool activeFaxFooter = false;  // ActiveFaxFooter, else ActiveFaxHeader
  bool activeFaxVisible = false;
  // "velmScript"
  bool custommode = false;
  int runstate = 0;
};

// The range of the duplicate score in the options and of its percent box.
inline constexpr int kMaxDubScore = 330;
inline constexpr int kMinDubPercent = 1;
inline constexpr int kMaxDubPercent = 100;
// The positions of the slider "Genauigkeit".
inline constexpr int kMinTosel = 2;
inline constexpr int kMaxTosel = 6;
// MerlinSkill for "Viel (Anfänger)" and "Wenig (Fortgeschritten)".
inline constexpr int kSkillMuch = 10;
inline constexpr int kSkillLittle = 3;

// DubScore shown in percent: DubScore / 330 * 100 cut to a whole number,
// kept within the box's range.
int dubScoreToPercent(int dubScore);
// Percent back to DubScore with whole-number division.
int percentToDubScore(int percent);

OptionsFormValues readFormValues(const TvelmOptions& options, const FormSources& sources);

// What OK reports besides writing the options.
struct WriteOutcome {
  bool officeVersionMissing = false;  // wordversion set to "0"
  bool mailFormatMissing = false;     // format set to "0"
};

WriteOutcome writeFormValues(const OptionsFormValues& values, TvelmOptions& options);

// The warning OK shows when no Office version or no e-mail format is chosen.
QString missingOfficeChoiceWarning();

}  // namespace velmora::core::optionsdialog
