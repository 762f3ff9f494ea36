#pragma once

#include <QDialog>

class QPushButton;
class QSlider;

namespace velmora::contacts {

class TvelmTapiAddon;

// "Lautstärke": the phone's volume and tone. The bars start at the
// configuration's levels; "Weiter" keeps both in the configuration (not
// saved) and sets them on the line's phone.
class Tqa_voldlg : public QDialog {
  Q_OBJECT

 public:
  explicit Tqa_voldlg(TvelmTapiAddon& addon, QWidget* parent = nullptr);

  void btn_weiterClick();

  QSlider* tb_volume = nullptr;
  QSlider* tb_gain = nullptr;
  QPushButton* btn_weiter = nullptr;
  QPushButton* btn_info = nullptr;

 private:
  TvelmTapiAddon& addon_;
};

}  // namespace velmora::contacts
