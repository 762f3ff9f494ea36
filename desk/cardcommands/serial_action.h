#pragma once

#include "desk/mainwindow/serial_job.h"  // setSerialRunStopper: how the runner stops a run

#include <QString>
#include <QStringList>

#include <functional>

// The serial-action launcher: a letter, fax or e-mail run over the addresses
// an SQL selects, carried out by the send-messages dialog of the
// correspondence part. That part registers itself as the runner; until it
// does, a start shows the "not yet available" notice and gives 0.
//
// The main window's serial job is marked running before the runner is
// called. A run that is over when the runner returns (no batch progress is
// shown any more) marks the job idle again at once; a run that goes on in
// the background ends it through Tfrm_kdr1::EndBatchProgress. The stop
// command and the close question of the window see the job as running in
// between.
namespace velmora::desk {

class Tfrm_kdr1;

// The options of one send-messages run, with their defaults, in the order of
// the send options.
struct TQrtoInitData {
  bool AllTemplates = false;   // every letter template, else only the "STD" ones
  QString EMailAddress;        // preset of the e-mail address
  QString FaxNumber;           // preset of the fax number
  bool HasEMail = false;       // the e-mail channel can be chosen
  bool HasFax = false;         // the fax channel can be chosen
  QString TemplateName;        // not empty: TemplateId is preselected
  bool ShowDialog = false;     // preview checked and the dialog shown modally
  bool FreeTemplate = false;   // "Als freigestaltbare Briefvorlage öffnen"
  bool AutoStart = false;      // "Weiter" pressed at once
  int ContactPersonId = -1;    // the contact person the run is addressed to
  bool MailingAllowed = true;  // "Als Mailing verwenden" may be checked
  int TemplateId = 0;          // VORLAGE_ID of the template to preselect

  bool operator==(const TQrtoInitData&) const = default;
};

using SerialActionRunner =
    std::function<int(const QStringList& SQL, const QString& SelectText, const QString& WhereText,
                      const QString& OrderText, const TQrtoInitData& Options)>;

// Starts a run. While the window's serial job runs, the user is asked
// whether to stop it first (No: 0 and nothing else). The options become the
// current send options. Gives the dialog's modal result when ShowDialog is
// set, else 0; 0 also after an error (reported in a module error box).
int StartSerialAction(const QStringList& SQL, const QString& SelectText, const QString& WhereText,
                      const QString& OrderText, const TQrtoInitData& Options);

// The correspondence part's send-messages dialog (nullptr: none).
void setSerialActionRunner(SerialActionRunner runner);
bool hasSerialActionRunner();
// The options of the last run started (the defaults before the first).
const TQrtoInitData& currentSendOptions();

// The main window whose serial job a run belongs to (nullptr: none); the
// card commands set it when they attach to the window.
void setSerialJobWindow(Tfrm_kdr1* window);
Tfrm_kdr1* serialJobWindow();

}  // namespace velmora::desk
