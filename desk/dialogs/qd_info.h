#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box "Info": the assistant's picture, the product's name and the
// version of the build. "Weiter" closes it, "Hilfe" opens help topic 8001
// (disabled while the program has no help viewer).
namespace velmora::desk {

class Tqd_info : public QDialog {
  Q_OBJECT

 public:
  explicit Tqd_info(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* Product_Name = nullptr;
  QLabel* versionname = nullptr;
  QPushButton* btn_weiter = nullptr;
  QPushButton* btn_help = nullptr;

 public Q_SLOTS:
  void btn_helpClick();
};

}  // namespace velmora::desk
