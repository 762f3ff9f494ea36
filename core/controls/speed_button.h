#pragma once

#include "core/controls/speed_button_layout.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace velmora::core {

// The tool button of the main window's bars: glyph and caption, grouping
// (buttons of one parent with the same GroupIndex latch down one at a
// time), "all up" groups, an action link and hover tracking. It is flat by
// default and paints its background from three-part skins: the hot skin
// while pressed or hovered, the down skin while latched down; up and not
// hovered the parent shows through.
//
// States: up -> down (pressed with the left button) -> up again on release
// (GroupIndex 0) or exclusive (latched, in a group); a disabled button is
// disabled and returns to exclusive or up when enabled again. Enabled,
// Visible, Font, Anchors and Constraints are the widget's own.
class TbnqSpeedButton : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(QPixmap Glyph READ Glyph WRITE setGlyph)
  Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE setNumGlyphs)
  Q_PROPERTY(int Layout READ layoutValue WRITE setLayoutValue)
  Q_PROPERTY(int Margin READ Margin WRITE setMargin)
  Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing)
  Q_PROPERTY(int GroupIndex READ GroupIndex WRITE setGroupIndex)
  Q_PROPERTY(bool Down READ Down WRITE setDown)
  Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE setAllowAllUp)
  Q_PROPERTY(bool Flat READ Flat WRITE setFlat)
  Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
  Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE setParentShowHint)

 public:
  explicit TbnqSpeedButton(QWidget* parent = nullptr);
  ~TbnqSpeedButton() override;

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  QPixmap Glyph() const { return glyph_; }
  // Also sets NumGlyphs from the glyph's shape (glyphCountOf).
  void setGlyph(const QPixmap& glyph);
  int NumGlyphs() const { return numGlyphs_; }
  void setNumGlyphs(int count);
  TButtonLayout Layout() const { return layout_; }
  void setGlyphLayout(TButtonLayout layout);
  int Margin() const { return spacing_.margin; }
  void setMargin(int margin);
  int Spacing() const { return spacing_.spacing; }
  void setSpacing(int spacing);

  int GroupIndex() const { return groupIndex_; }
  void setGroupIndex(int index);
  bool Down() const { return down_; }
  // Without a group the button never stays down; a down button of a group
  // goes up only when the group allows all up. Going down raises the down
  // button of the same group.
  void setDown(bool down);
  bool AllowAllUp() const { return allowAllUp_; }
  // Shared by the whole group.
  void setAllowAllUp(bool allow);

  bool Flat() const { return flat_; }
  void setFlat(bool flat);
  bool Transparent() const { return transparent_; }
  void setTransparent(bool transparent);

  // The hint is the widget's tool tip. With ParentShowHint the parent's
  // "ShowHint" property decides (shown when the parent has none).
  bool ShowHint() const { return showHint_; }
  void setShowHint(bool show);  // also clears ParentShowHint
  bool ParentShowHint() const { return parentShowHint_; }
  void setParentShowHint(bool follow);

  QMenu* PopupMenu() const { return popupMenu_; }
  void setPopupMenu(QMenu* menu);

  // Caption, enabled, visible, hint, glyph (the icon) and, in a group, the
  // down state follow the action; a click executes it unless OnClick has a
  // receiver of its own.
  QAction* Action() const { return action_; }
  void setAction(QAction* action);

  TButtonState State() const { return state_; }
  ButtonSkin currentSkin() const;

  QSize sizeHint() const override;

 public Q_SLOTS:
  // The click without the mouse: OnClick, or the action.
  void Click();

 Q_SIGNALS:
  void OnClick();
  // Only a double click on a down button.
  void OnDblClick();
  void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void OnMouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
  void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Skin {
    QPixmap left;
    QPixmap body;
    QPixmap right;
  };

  int layoutValue() const { return layout_; }
  void setLayoutValue(int layout) { setGlyphLayout(static_cast<TButtonLayout>(layout)); }
  void pressed(QMouseEvent* event);
  void updateExclusive();
  void buttonPressed(const TbnqSpeedButton& sender);
  void updateTracking();
  void syncFromAction();
  bool hintShown() const;
  void drawSkin(QPainter& painter, const Skin& skin) const;
  void drawFace(QPainter& painter) const;

  Skin hot_;
  Skin latched_;
  QString caption_;
  QPixmap glyph_;
  int numGlyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  ButtonFaceSpacing spacing_{-1, 4};
  int groupIndex_ = 0;
  bool down_ = false;
  bool allowAllUp_ = false;
  bool flat_ = true;
  bool transparent_ = true;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TButtonState state_ = bsUp;
  bool dragging_ = false;
  bool mouseInControl_ = false;
  QPointer<QMenu> popupMenu_;
  QPointer<QAction> action_;
};

}  // namespace velmora::core
