#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;

namespace velmora::core {
class TbnqSpeedButton;
}

// The frames in the bands of the card's band bar: the frame of a data-field
// group (caption strip with the group name and the buttons for handing the
// values to another address, hiding the group and moving its band to a new
// row, and below it the field panel), and the order figures of the current
// address ("Infos"). A frame sits in a band container whose "Tag" property
// is the group index.
namespace velmora::desk {

class TGruppenModul : public QFrame {
  Q_OBJECT

 public:
  explicit TGruppenModul(QWidget* parent = nullptr);

  QWidget* Panel2;  // caption strip
  QLabel* groupname;
  core::TbnqSpeedButton* btncopy;
  core::TbnqSpeedButton* btnclose;
  core::TbnqSpeedButton* SpeedButton1;
  QWidget* Panel3;  // the field panel

  std::function<void()> FrameResizeHook;
  std::function<void(int groupIndex)> CloseGroupHook;
  std::function<void()> NewRowHook;
  // Hands the group's values to another address (the main window's part).
  std::function<void(TGruppenModul& frame)> CopyGroupHook;
  bool ResizeAllowed = false;
  int ContentHeight = 200;

  // The group index of the container the frame sits in; -1 outside one.
  int containerTag() const;
  QSize sizeHint() const override;

 public Q_SLOTS:
  void Panel3Resize();
  void btncloseClick();
  void SpeedButton1Click();
  void btncopyClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class Tdf_frameinfo : public QFrame {
  Q_OBJECT

 public:
  explicit Tdf_frameinfo(QWidget* parent = nullptr);

  QLabel* groupname;
  core::TbnqSpeedButton* SpeedButton1;
  core::TbnqSpeedButton* btnclose;
  QLineEdit* info_umsatz;
  QLineEdit* info_lastorder;
  QLineEdit* info_avgorder;
  QLineEdit* info_nextorder;
  QLineEdit* info_countorder;

  // Hides the group "Infos" on the main window's bar.
  std::function<void()> CloseHook;

 public Q_SLOTS:
  void SpeedButton1Click();
  void btncloseClick();
};

// The caption strip's new-row rule: the band holding the frame begins a new
// row unless it does already; true when it changed.
bool startNewRow(QWidget& frame);

}  // namespace velmora::desk
