#pragma once

#include "contacts/telephonyconfig/line_settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "SIP-Konto": which line device the telephony uses and the SIP account of
// a SIP line (user or number, domain, password, registering at the
// server). The wizard's "Optionen..." opens it; the caller stores what it
// gives back.
namespace velmora::contacts {

class Tqd_sipaccount : public QDialog {
  Q_OBJECT

 public:
  explicit Tqd_sipaccount(const LineSettings& settings, QWidget* parent = nullptr);

  // The settings given, with the form's fields.
  LineSettings settings() const;

  QComboBox* cmb_backend = nullptr;
  QLineEdit* edt_user = nullptr;
  QLineEdit* edt_domain = nullptr;
  QLineEdit* edt_password = nullptr;
  QCheckBox* cb_register = nullptr;
  QPushButton* btn_ok = nullptr;
  QPushButton* btn_cancel = nullptr;

 private:
  void backendChanged();

  LineSettings settings_;
};

}  // namespace velmora::contacts
