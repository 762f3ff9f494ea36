#pragma once

#include <QString>
#include <QWidget>

class QPainter;

// The bubble in which the assistant figure speaks (a rounded box with a tail
// towards the figure) or thinks (a cloud-like box with small circles). It is a
// window of its own, so it may stand outside the figure's small window.
namespace velmora::core {

class SpeechBubble : public QWidget {
  Q_OBJECT

 public:
  explicit SpeechBubble(QWidget* parent = nullptr);

  // Shows the text with the tail pointing at the anchor (a screen point at
  // the top of the figure); the bubble stays on the screen.
  void showText(const QString& text, bool thought, QPoint anchor);
  void clear();

  QString text() const { return text_; }
  bool isThought() const { return thought_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect textRect() const;
  void paintBubble(QPainter& painter) const;

  QString text_;
  bool thought_ = false;
  int tailX_ = 0;
};

}  // namespace velmora::core
