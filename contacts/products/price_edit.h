#pragma once

#include <QLineEdit>

// The price field: it takes the digits 0 to 9, one decimal comma and
// backspace; every other key (a point, a second comma, letters) is dropped,
// and so is pasted text that would not be a price.
namespace velmora::contacts {

class TPriceEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TPriceEdit(QWidget* parent = nullptr);
};

}  // namespace velmora::contacts
