#pragma once

#include "desk/entryframes/address_entry_frame.h"

#include <QDate>

class QCheckBox;
class QDateEdit;

// The entry frame of a private person: the first name in FIRMA (behind the
// title), the surname in FIRMA2, the address and numbers, the profession,
// and title, position and birthday, which the card keeps in the person's
// own contact-person row (they are no columns of ADRESSE).
namespace velmora::desk {

class TFrame_PrivatePerson : public AddressEntryFrame {
  Q_OBJECT

 public:
  explicit TFrame_PrivatePerson(const core::TvelmOptions& options, QWidget* parent = nullptr);

  QComboBox* titel = nullptr;
  QLineEdit* titel2 = nullptr;
  QLineEdit* position = nullptr;
  QCheckBox* chkusebith = nullptr;
  QDateEdit* birthday = nullptr;

  void setInputMode(bool on) override;
  using AddressEntryFrame::ArrangeControls;
  void ArrangeControls(int width) override;

  // The person's own values as the card shows them.
  QString title() const;
  void showPersonalData(const QString& title, const QString& position, bool useBirthday, const QDate& birthday);

 public Q_SLOTS:
  void chkusebithClick();
};

}  // namespace velmora::desk
