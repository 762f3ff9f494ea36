#pragma once

#include <QColor>
#include <QObject>
#include <QWidget>

// What controls of scripts do that Qt widgets do differently: the owner
// and parent of a control (a control made with an owner appears only once
// its Parent is set), Align and Anchors kept by the parent, TColor values,
// and the Font, Picture and Items objects scripts reach through a control.
namespace velmora::script::controls {

enum Align { alNone = 0, alTop = 1, alBottom = 2, alLeft = 3, alRight = 4, alClient = 5 };
enum Anchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

// A new control for `owner`: inside the owner's window when the owner is a
// widget, hidden until Parent is set; without a widget owner, a parentless
// control the script's run state frees.
void adoptOwner(QWidget* control, QObject* owner);

// Parent: the widget the control sits in (nil for windows).
QWidget* controlParent(const QWidget* control);
void setControlParent(QWidget* control, QWidget* parent);

// Visible as the script sees it: the control's own wish, also while it
// waits for its parent.
bool controlVisible(const QWidget* control);
void setControlVisible(QWidget* control, bool visible);

int controlAlign(const QWidget* control);
void setControlAlign(QWidget* control, int align);
int controlAnchors(const QWidget* control);
void setControlAnchors(QWidget* control, int anchors);
// After the script moved or sized a control: the parent arranges aligned
// controls again and remembers the distances of anchored ones.
void geometryChanged(QWidget* control);

// TColor: $00BBGGRR, or a system colour ($80000000 + index).
QColor colorOf(std::int64_t tcolor);
std::int64_t tcolorOf(const QColor& color);
std::int64_t controlColor(const QWidget* control);
void setControlColor(QWidget* control, std::int64_t tcolor);

// The objects behind Font, Picture and Items/Lines, made on first use as
// children of the control.
QObject* fontOf(QWidget* control);
QObject* pictureOf(QWidget* control);
QObject* itemsOf(QWidget* control);

// TFont: Name, Size, Color, Style ([fsBold, fsItalic, fsUnderline, fsStrikeOut]).
class ScriptFont : public QObject {
  Q_OBJECT

 public:
  explicit ScriptFont(QWidget* control);
  QWidget* control() const { return static_cast<QWidget*>(parent()); }
  std::int64_t color = 0;  // clWindowText
};

// TPicture of a TImage: LoadFromFile, Width, Height.
class ScriptPicture : public QObject {
  Q_OBJECT

 public:
  explicit ScriptPicture(QWidget* image);
  QWidget* image() const { return static_cast<QWidget*>(parent()); }
};

// The object behind the scripts' Application.
class ScriptApplication : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
};

// The one instance, a child of the application object.
ScriptApplication* scriptApplication();

}  // namespace velmora::script::controls
