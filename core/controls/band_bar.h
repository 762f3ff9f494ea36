#pragma once

#include "core/controls/band_layout.h"

#include <QPointer>
#include <QWidget>

#include <vector>

// A bar of movable bands in rows, where the cool bar of the address card
// stood. Each band holds one control (a child of the bar), an image index
// (what it shows: the group container sets it to the group's index), a
// width, a height and a break flag (the band begins a new row).
//
// The user drags a band by its grip: dropped on another row or another place
// of its row it moves there (dropped below the last row it begins a row of
// its own); dragged sideways within its row it widens or narrows the band
// before it. dragStarted and dragFinished bracket every drag, bandsChanged
// follows every change by the user.
//
// Freeing a band's control removes the band. Between beginUpdate and
// endUpdate changes are collected and laid out once.
//
// In a scroll area only part of the bar can be seen: visibleArea says which,
// bandInView whether a band lies in it, and viewChanged follows everything
// that may bring another band into view (scrolling, a resize of the bar or
// of the area around it, the bar being shown, bands moving).
namespace velmora::core {

class TBandBar : public QWidget {
  Q_OBJECT

 public:
  explicit TBandBar(QWidget* parent = nullptr);
  ~TBandBar() override;

  int bandCount() const { return static_cast<int>(bands_.size()); }
  // The bar takes the control as its child; the band's height starts at
  // the control's size hint, its width at the bar's width.
  int addBand(QWidget* control, int imageIndex);
  int insertBand(int index, QWidget* control, int imageIndex);
  // The control stays (hidden, a child of the bar).
  void removeBand(int index);
  void removeAllBands();

  QWidget* bandControl(int index) const;
  // A band may be without control (read from a layout) until it gets one.
  void setBandControl(int index, QWidget* control);
  int imageIndex(int index) const;
  void setImageIndex(int index, int imageIndex);
  bool breakFlag(int index) const;
  void setBreakFlag(int index, bool starts);
  int bandWidth(int index) const;
  void setBandWidth(int index, int width);
  int bandHeight(int index) const;
  void setBandHeight(int index, int height);
  int bandMinWidth(int index) const;
  void setBandMinWidth(int index, int width);
  QRect bandRect(int index) const;

  // The part of the bar its parents leave to be seen, in the bar's
  // coordinates; empty while the bar is hidden.
  QRect visibleArea() const;
  bool bandInView(int index) const;

  // The first band with that image index, or holding that control or a
  // widget inside it; -1 when none.
  int bandOfImage(int imageIndex) const;
  int bandOf(const QWidget* insideControl) const;

  // Lets the band that holds the widget begin a new row; false when it does
  // already (or no band holds it).
  bool startRowAt(const QWidget* insideControl);
  // The bar a widget sits in; nullptr outside one.
  static TBandBar* holding(const QWidget* widget);
  // Moves a band to the place `to` of the bands without it.
  void moveBand(int from, int to, bool startsRow);

  void beginUpdate();
  void endUpdate();
  // Asks the bar's owner, by a posted call, to lay the groups out again.
  void requestRearrange();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void dragStarted();
  void dragFinished();
  void bandsChanged();
  void rearrangeRequested();
  void viewChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Band {
    QPointer<QWidget> control;
    const QObject* identity = nullptr;  // the control, also while it is being destroyed
    int imageIndex = -1;
    int width = 0;
    int height = 0;
    int minWidth = 0;
    bool breakFlag = false;
  };

  void relayout();
  void controlGone(QObject* control);
  std::vector<BandPlacement> placements() const;
  int gripAt(const QPoint& point) const;
  void finishDrag(const QPoint& point);
  void watchParent();

  std::vector<Band> bands_;
  std::vector<BandGeometry> geometry_;
  int updates_ = 0;
  int dragged_ = -1;
  QPoint dragStart_;
  QPoint dragNow_;
  // The parent whose resizes may show more of the bar (a scroll area's
  // viewport).
  QPointer<QWidget> watchedParent_;
};

}  // namespace velmora::core
