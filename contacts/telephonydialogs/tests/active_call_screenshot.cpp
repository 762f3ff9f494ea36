// Draws the active-call window for a known caller (a company with its
// contact person and two candidates) offscreen and saves it as a PNG:
//   active_call_screenshot <file.png>
#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonydialogs/qa_calldlg.h"
#include "platform/telephony/simulated_line.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

using namespace velmora;

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
  // that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The add-on reads its configuration: an empty registry of its own.
  QTemporaryDir registry;
  if (!registry.isValid()) return 2;
  qputenv("VELMORA_REGISTRY_DIR", registry.path().toLocal8Bit());
  QApplication app(argc, argv);
  // Checked after QApplication is built because it removes the options it knows from argc and
  // argv; what remains must be the program name and one file.
  if (argc != 2) {
    QTextStream(stderr) << "usage: active_call_screenshot <file.png>\n";
    return 2;
  }

  telephony::SimulatedLine line;
  contacts::TvelmTapiAddon addon;
  addon.SetTapiPro(&line);
  addon.Information().UseHold = true;
  addon.TapiServices().HoldCall = true;
  addon.TapiServices().PhoneVolume = true;

  // A reference to the add-on's own record. It is filled before the window is built, so the window
  // finds the finished data when it is bound.
  desk::TvelmoraCallInfo& call = addon.CallInfo();
  call.CallTyp = desk::TCallTyp::ctMakeCall;
  call.Status = QStringLiteral("Verbunden.");
  call.UseFirstPerson = true;
  call.FirstPerson.AdrID = 1001;
  call.FirstPerson.AdrTyp = desk::TAdressTyp::atxCorp;
  call.FirstPerson.Caption = QStringLiteral("Muster GmbH");
  call.FirstPerson.Place = QStringLiteral("20095 Hamburg");
  call.FirstPerson.setNumber(QStringLiteral("040 111222"));
  call.UseNextPerson = true;
  call.NextPerson.AdrTyp = desk::TAdressTyp::atxMan;
  call.NextPerson.Caption = QStringLiteral("Karl Muster");
  call.NextPerson.Position = QStringLiteral("Einkauf");
  call.NextPerson.Represent = QStringLiteral("Eva Muster");
  call.NextPerson.Note = QStringLiteral("Muster GmbH");
  call.UsePersons = true;
  // Both candidates carry the address number 1001 given to the first person; only the man has a
  // second number, 2001.
  call.Persons = {{QStringLiteral("Muster GmbH"), 1001, 0, 1, desk::TAdressTyp::atxCorp},
                  {QStringLiteral("Muster, Karl"), 1001, 2001, 2, desk::TAdressTyp::atxMan}};

  contacts::Tqa_calldlg window(addon);
  window.show();
  // Lets pending show and layout events run before the window is grabbed.
  QApplication::processEvents();
  const QString file = QString::fromLocal8Bit(argv[1]);
  // The format is fixed, so the file is a PNG whatever its extension. A failed write exits with 1,
  // bad usage or a missing temporary directory with 2.
  if (!window.grab().save(file, "PNG")) {
    QTextStream(stderr) << "cannot write " << file << "\n";
    return 1;
  }
  return 0;
}
