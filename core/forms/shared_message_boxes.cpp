#include "core/forms/shared_message_boxes.h"

#include "core/forms/adv_msg_box.h"

namespace velmora::core {

namespace {

const QString kMemoryKey = QStringLiteral("\\Software\\korrand\\MsgDialogs");

struct BoxSetup {
  const char* name;
  QStringList text;
  bool remembered;
  ui::Buttons buttons;
  int helpContext;
  ui::MessageKind kind;
  bool checked;
};

TAdvMsgBox* makeBox(QObject* owner, const BoxSetup& setup) {
  auto* box = new TAdvMsgBox(QString::fromLatin1(setup.name), owner);
  box->setText(setup.text);
  box->setTitle(QStringLiteral("Hilfe"));
  box->setCBoxCaption(QStringLiteral("Diese Nachricht nicht mehr anzeigen."));
  box->setBehavior(amShowUnchecked);
  box->setButtons(setup.buttons);
  box->setHelpContext(setup.helpContext);
  box->setMessageTyp(setup.kind);
  // The check box's first state comes before the key, so that a choice
  // remembered under the key wins over it.
  box->setCBoxChecked(setup.checked);
  if (setup.remembered) box->setRegKey(kMemoryKey);
  return box;
}

}  // namespace

SharedMessageBoxes::SharedMessageBoxes(QObject* owner)
    : QObject(owner),
      msg_messageword(makeBox(
          this,
          {"msg_messageword",
           {QStringLiteral("Microsoft(R) Office ist nicht bereit zu kommunizieren. "), QString(),
            QStringLiteral("Prüfe ob sich MS Word in der Eingabeaufforderung befindet (z.B. offener Dialog). "),
            QStringLiteral("Schließe im Zweifelsfall alle offenen Word-Dokumente und führe den Vorgang erneut aus."),
            QString(),
            QStringLiteral("Sollte das Problem weiterhin bestehen, lese mehr dazu in der Hilfe. Klicke dazu"),
            QStringLiteral("auf [Hilfe].")},
           true,
           ui::Button::Ok | ui::Button::Help,
           5000,
           ui::MessageKind::Warning,
           false})),
      msg_winfax(makeBox(
          this,
          {"msg_winfax",
           {QStringLiteral("Ein Fax über WinFax versenden."), QString(),
            QStringLiteral("Wenn Du das erste Mal ein Fax über WinFax versendest, dann lese mehr "),
            QStringLiteral("über die \"Best Practise\" und die optimale Einstellung von WinFax in der Online Hilfe. "),
            QString(), QStringLiteral("Aktiviere das Kontrollkästchen \"Diese Nachricht nicht mehr anzeigen\", um "),
            QStringLiteral("diese Meldung in Zukunft zu überspringen."), QString(),
            QStringLiteral("Viel Spaß mit Velmora und WinFax(R) Pro.")},
           true,
           ui::Button::Ok | ui::Button::Help,
           5001,
           ui::MessageKind::Information,
           true})),
      msg_dataseterror(makeBox(
          this,
          {"msg_dataseterror",
           {QStringLiteral("Fehler beim vorbereiten des Seriendokuments."), QString(),
            QStringLiteral("Bitte prüfen Sie ob außreichend Festplattenspeicher zur Verfügung steht, Ihre "),
            QStringLiteral("Bentuzerrechte den Zugriff auf den lokalen Datenträger erlauben und"),
            QStringLiteral("die Microsoft(R) Word Option \"Webseiten erstellen\" installiert ist. Ferner könnte"),
            QStringLiteral("ein unbekanntes Sonderzeichen (z.B. in Datenfeldnamen) für Fehler verantwortlich sein.")},
           false,
           ui::Button::Abort,
           -1,
           ui::MessageKind::Error,
           false})) {}

}  // namespace velmora::core
