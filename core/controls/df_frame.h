#pragma once

#include <QStackedWidget>

namespace velmora::core {

class TbnqSpeedButton;

// The address entry of the desktop: the company frame (page p1) and the
// private-person frame (page p2), one of them shown, in a band of the card's
// band bar beside the data-field groups. Its button lets the band begin a
// new row of the bar.
class Tdf_frame : public QStackedWidget {
  Q_OBJECT

 public:
  explicit Tdf_frame(QWidget* parent = nullptr);

  // The two entry frames; the frame takes them as its pages.
  void setFrames(QWidget* company, QWidget* privatePerson);
  QWidget* p1 = nullptr;
  QWidget* p2 = nullptr;
  TbnqSpeedButton* SpeedButton1 = nullptr;  // "Gruppe in neuer Zeile anordnen"

  // Switch the shown frame; the bar holding the frame lays its bands out
  // once for the change.
  void ShowCompany();
  void ShowPrivatePerson();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public Q_SLOTS:
  void SpeedButton1Click();
  void PageControl1Change() {}

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void show(QWidget* page);
};

}  // namespace velmora::core
