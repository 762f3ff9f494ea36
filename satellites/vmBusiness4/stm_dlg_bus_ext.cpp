#include "satellites/vmBusiness4/stm_dlg_bus_ext.h"

#include "core/branding/system_types.h"
#include "platform/text/cp1252.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "satellites/branding/kvrvmcustom.h"
#include "satellites/vmBusiness4/number_range_input.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::busext {

namespace {

QLabel* label(const QString& text, const char* name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

TstmDlgBusExt::TstmDlgBusExt(core::TAutomaticNumbers& numbers, QWidget* owner) : QDialog(owner), numbers_(numbers) {
  setObjectName(QStringLiteral("TstmDlgBusExt"));
  setWindowTitle(ui::translate("Nummernkreise setzen"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(this);

  auto* title =
      label(QStringLiteral("<b>%1</b>").arg(ui::translate("Nummernkreise setzen").toHtmlEscaped()), "Label8", this);
  title->setMargin(8);
  title->setAutoFillBackground(true);
  layout->addWidget(title);

  Label3 = label(QString(), "Label3", this);
  Label3->setWordWrap(true);
  layout->addWidget(Label3);

  auto* grid = new QGridLayout;
  usekdr = new QCheckBox(ui::translate("Kundennummer automatisch generieren"), this);
  usekdr->setObjectName(QStringLiteral("usekdr"));
  kdr1 = new QLineEdit(QStringLiteral("10000"), this);
  kdr1->setObjectName(QStringLiteral("kdr1"));
  useorder = new QCheckBox(ui::translate("Auftragsnummer automatisch generieren"), this);
  useorder->setObjectName(QStringLiteral("useorder"));
  order1 = new QLineEdit(QStringLiteral("10000"), this);
  order1->setObjectName(QStringLiteral("order1"));
  grid->addWidget(usekdr, 0, 0, 1, 2);
  grid->addWidget(label(ui::translate("Nummernkreis"), "Label1", this), 1, 0);
  grid->addWidget(kdr1, 1, 1);
  grid->addWidget(useorder, 2, 0, 1, 2);
  grid->addWidget(label(ui::translate("Nummernkreis"), "Label2", this), 3, 0);
  grid->addWidget(order1, 3, 1);
  layout->addLayout(grid);

  auto* note =
      label(ui::translate("Die Einstellungen gelten für alle Benutzer innerhalb eines Netzwerkes."), "Label4", this);
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* buttons = new QHBoxLayout;
  auto* save = new QPushButton(ui::translate("Speichern"), this);
  save->setObjectName(QStringLiteral("Button1"));
  save->setDefault(true);
  auto* cancel = new QPushButton(ui::translate("Abbrechen"), this);
  cancel->setObjectName(QStringLiteral("Button2"));
  buttons->addStretch(1);
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(save, &QPushButton::clicked, this, &TstmDlgBusExt::Button1Click);
  connect(cancel, &QPushButton::clicked, this, &TstmDlgBusExt::Button2Click);

  FormCreate();
}

void TstmDlgBusExt::FormCreate() {
  // The explanation names the product; a translation that lost its one
  // placeholder is reported and the text shown as it is.
  const QString text = ui::translate(
      "%s kann automatisch eine Kunden- und/oder Auftragsnummer für jeden neuen Datensatz erstellen. Die Nummern "
      "sind fortlaufend. Der Nummernkreis kann hier vorgegeben und jederzeit geändert werden . Bestehende Nummern "
      "von Datensätzen bleiben bei  einer Änderung unberührt.");
  if (text.count(QStringLiteral("%s")) == 1) {
    Label3->setText(QString(text).replace(QStringLiteral("%s"), text::fromCp1252(vMGetStr(7))));
  } else {
    Label3->setText(text);
    ui::showMessage(QStringLiteral("Caution: The tranlsation/customizing failed for this form. See log file."));
  }
  const TNumberRangeInput input = inputOf(numbers_);
  usekdr->setChecked(input.usecustomerno);
  kdr1->setText(input.customerText);
  useorder->setChecked(input.useoderno);
  order1->setText(input.orderText);
}

void TstmDlgBusExt::Button1Click() {
  const TNumberRangeInput input{usekdr->isChecked(), kdr1->text(), useorder->isChecked(), order1->text()};
  const QString error = rangeInputError(input);
  if (!error.isEmpty()) {
    ui::showMessage(error);
    return;
  }
  applyRangeInput(input, numbers_);
  accept();
}

void TstmDlgBusExt::Button2Click() { reject(); }

bool ShowNumberRangeDialog(core::TAutomaticNumbers& numbers, QWidget* owner) {
  TstmDlgBusExt dialog(numbers, owner);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmora::busext
