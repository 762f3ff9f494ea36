/*
 * Shows the number typed on the phone by hooking into OnNumberChange of the add-on's manual
 * person. The constructor saves the callback it finds and installs one that runs the saved one
 * first and then updates the field. The destructor calls detach to put the saved one back, so the
 * add-on must outlive the window unless detach was called earlier.
 */
#include "contacts/telephonydialogs/qa_mandlg.h"

#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonydialogs/corner_placement.h"
#include "platform/ui/translate.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora::contacts {

namespace {
// About 0.78, as setWindowOpacity expects a value from 0.0 to 1.0.
constexpr double kManualDialOpacity = 200.0 / 255.0;
}

Tqa_mandlg::Tqa_mandlg(TvelmTapiAddon& addon, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      addon_(addon) {
  setObjectName(QStringLiteral("qa_mandlg"));
  setWindowTitle(ui::translate("Manuell wählen"));
  setWindowOpacity(kManualDialOpacity);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(ui::translate("Manuelles Wählen."), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  layout->addWidget(new QLabel(ui::translate("Dein Telefon unterstützt das manuelle Wählen."), this));
  layout->addWidget(new QLabel(ui::translate("Eingegebene Rufnummer:"), this));
  edt_number = new QLineEdit(this);
  edt_number->setObjectName(QStringLiteral("edt_number"));
  edt_number->setReadOnly(true);
  layout->addWidget(edt_number);
  for (const char* text : {"Beendet wird der Vorgang, wenn Du den Hörer auflegst oder verbunden wird.",
                           "Velmora sucht das entsprechende Adressprofil automatisch."}) {
    auto* label = new QLabel(ui::translate(text), this);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  setFixedWidth(300);

  // Every new digit reaches the manual person's number; a handler someone
  // else had there keeps running and is put back when the window goes.
  desk::TPerson& person = addon_.CallInfo().ManPerson;
  previousHandler_ = person.OnNumberChange;
  person.OnNumberChange = [this] {
    if (previousHandler_) previousHandler_();
    OnNumberChange();
  };
  // Shows the digits that arrived before the handler was installed.
  OnNumberChange();
}

Tqa_mandlg::~Tqa_mandlg() { detach(); }

void Tqa_mandlg::detach() {
  // Makes a second call harmless: after an early detach the destructor no longer touches addon_,
  // which may be gone by then.
  if (!attached_) return;
  attached_ = false;
  addon_.CallInfo().ManPerson.OnNumberChange = previousHandler_;
}

void Tqa_mandlg::OnNumberChange() { edt_number->setText(addon_.CallInfo().ManPerson.Number()); }

void Tqa_mandlg::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The size must be final before the corner is computed, because the position depends on the
  // frame's width and height.
  adjustSize();
  move(cornerPosition(workAreaOf(this), frameGeometry().size()));
}

}  // namespace velmora::contacts
