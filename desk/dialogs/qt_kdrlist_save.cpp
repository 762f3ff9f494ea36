#include "desk/dialogs/qt_kdrlist_save.h"

#include "platform/ui/translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::desk {

Tqt_kdrlist_save::Tqt_kdrlist_save(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("qt_kdrlist_save"));
  setWindowTitle(ui::translate("Kundeliste speichern"));
  kl_name = new QLineEdit(this);
  kl_name->setObjectName(QStringLiteral("kl_name"));
  kl_mitarbeiter = new QComboBox(this);
  kl_mitarbeiter->setObjectName(QStringLiteral("kl_mitarbeiter"));
  btn_save = new QPushButton(ui::translate("Speichern"), this);
  btn_save->setObjectName(QStringLiteral("btn_save"));
  btn_save->setDefault(true);
  btn_cancel = new QPushButton(ui::translate("Abbrechen"), this);
  btn_cancel->setObjectName(QStringLiteral("btn_cancel"));

  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);
  form->addRow(ui::translate("Bezeichnung der Zielgruppe"), kl_name);
  form->addRow(ui::translate("Betreuer der Zielgruppe (optional, z.B. für Telefonaktionen)"), kl_mitarbeiter);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_save);
  buttons->addWidget(btn_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);

  connect(btn_save, &QPushButton::clicked, this, &Tqt_kdrlist_save::btn_saveClick);
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tqt_kdrlist_save::fillWorkers(const database::InfList& workers, int workerId) {
  kl_mitarbeiter->clear();
  kl_mitarbeiter->addItem(QString(), -1);
  for (const auto& worker : workers) kl_mitarbeiter->addItem(worker.text, worker.info.Id);
  const int index = workerId < 0 ? 0 : kl_mitarbeiter->findData(workerId);
  kl_mitarbeiter->setCurrentIndex(index < 0 ? 0 : index);
}

int Tqt_kdrlist_save::selectedWorkerId() const {
  if (kl_mitarbeiter->currentIndex() <= 0) return -1;
  return kl_mitarbeiter->currentData().toInt();
}

void Tqt_kdrlist_save::btn_saveClick() {
  if (kl_name->text().isEmpty()) return;
  accept();
}

}  // namespace velmora::desk
