/*
 * Edits a line's settings in a form without touching the caller's object. The constructor fills
 * the fields from the given settings and keeps a copy of them; settings() later lays the current
 * field contents over that copy. The choice in the line box decides through backendChanged()
 * whether the account fields can be edited. OK and Abbrechen only set the dialog's result, so the
 * caller has to check that result before using settings().
 */
#include "contacts/telephonydialogs/qd_sipaccount.h"

#include "platform/ui/translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace velmora::contacts {

Tqd_sipaccount::Tqd_sipaccount(const LineSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("qd_sipaccount"));
  setWindowTitle(ui::translate("SIP-Konto"));
  auto* form = new QFormLayout(this);
  cmb_backend = new QComboBox(this);
  cmb_backend->setObjectName(QStringLiteral("cmb_backend"));
  cmb_backend->addItem(ui::translate("SIP-Telefon (baresip)"), static_cast<int>(LineBackend::Sip));
  cmb_backend->addItem(ui::translate("Simulierte Leitung"), static_cast<int>(LineBackend::Simulated));
  // The entries are matched by their stored enum value, not by position, so they can be reordered
  // freely. A value with no entry gives index -1, which leaves nothing selected.
  cmb_backend->setCurrentIndex(cmb_backend->findData(static_cast<int>(settings.backend)));
  form->addRow(ui::translate("Leitung:"), cmb_backend);
  edt_user = new QLineEdit(settings.account.user, this);
  edt_user->setObjectName(QStringLiteral("edt_user"));
  form->addRow(ui::translate("Benutzer / Rufnummer:"), edt_user);
  edt_domain = new QLineEdit(settings.account.domain, this);
  edt_domain->setObjectName(QStringLiteral("edt_domain"));
  form->addRow(ui::translate("Domäne:"), edt_domain);
  edt_password = new QLineEdit(settings.account.password, this);
  edt_password->setObjectName(QStringLiteral("edt_password"));
  edt_password->setEchoMode(QLineEdit::Password);
  form->addRow(ui::translate("Kennwort:"), edt_password);
  cb_register = new QCheckBox(ui::translate("Am Server anmelden"), this);
  cb_register->setObjectName(QStringLiteral("cb_register"));
  cb_register->setChecked(settings.account.registerAtDomain);
  form->addRow(QString(), cb_register);

  btn_ok = new QPushButton(ui::translate("OK"), this);
  btn_ok->setObjectName(QStringLiteral("btn_ok"));
  btn_ok->setDefault(true);
  btn_cancel = new QPushButton(ui::translate("Abbrechen"), this);
  btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_ok);
  buttons->addWidget(btn_cancel);
  form->addRow(buttons);

  connect(cmb_backend, &QComboBox::currentIndexChanged, this, &Tqd_sipaccount::backendChanged);
  connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The initial selection was made before the signal was connected, so the enabled state has to be
  // set once by hand.
  backendChanged();
}

// The account fields mean something only for a SIP line.
void Tqd_sipaccount::backendChanged() {
  const bool sip = cmb_backend->currentData().toInt() == static_cast<int>(LineBackend::Sip);
  // Disabling keeps the contents, so an account survives a switch to the simulated line and back.
  for (QWidget* field : std::initializer_list<QWidget*>{edt_user, edt_domain, edt_password, cb_register})
    field->setEnabled(sip);
}

LineSettings Tqd_sipaccount::settings() const {
  // Starting from the stored copy carries over whatever the form has no field for.
  LineSettings result = settings_;
  result.backend = static_cast<LineBackend>(cmb_backend->currentData().toInt());
  result.account.user = edt_user->text().trimmed();
  result.account.domain = edt_domain->text().trimmed();
  // Unlike user and domain this is not trimmed, as a space can belong to a password.
  result.account.password = edt_password->text();
  result.account.registerAtDomain = cb_register->isChecked();
  return result;
}

}  // namespace velmora::contacts
