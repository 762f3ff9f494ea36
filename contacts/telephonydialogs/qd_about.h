#pragma once

#include <QDialog>

class QPushButton;

// The telephony add-on's about box "Info zu 1.0"; "Okay" closes it.
namespace velmora::contacts {

class Tqd_about : public QDialog {
  Q_OBJECT

 public:
  explicit Tqd_about(QWidget* parent = nullptr);

  QPushButton* btn_ok = nullptr;
};

}  // namespace velmora::contacts
