#pragma once

#include <QDialog>
#include <QPainterPath>
#include <QPoint>
#include <QSize>

class QLabel;

// The information bubbles of the input checks: borderless windows shaped as
// a speech bubble with a short title and a sentence. Tqd_bubble's tail
// points down at the spot, Tqd_bubble2's tail points up. A click on the
// bubble closes it.
namespace velmora::desk {

// The bubble's outline with its tail, painted over the whole window.
class BubbleShape : public QWidget {
  Q_OBJECT

 public:
  BubbleShape(bool tailUp, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool tailUp_;
};

class BubbleWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr QSize kSize{280, 110};

  // The outline of body and tail in window pixels, and the tip of the tail:
  // the point the bubble points at.
  static QPainterPath outline(bool tailUp);
  static QPoint tailTip(bool tailUp);

  QLabel* titel = nullptr;
  QLabel* msg = nullptr;

  // Places the title and the message at these tops (window pixels).
  void placeTexts(int titleTop, int messageTop);

 protected:
  BubbleWindow(bool tailUp, const char* shapeName, QWidget* parent);
  void mousePressEvent(QMouseEvent* event) override;
};

class Tqd_bubble : public BubbleWindow {
  Q_OBJECT

 public:
  explicit Tqd_bubble(QWidget* parent = nullptr);
  BubbleShape* frm_btm = nullptr;
};

class Tqd_bubble2 : public BubbleWindow {
  Q_OBJECT

 public:
  explicit Tqd_bubble2(QWidget* parent = nullptr);
  BubbleShape* frm_top = nullptr;
};

}  // namespace velmora::desk
