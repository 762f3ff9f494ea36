#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// The bubbles through which the input checks point at a spot of the screen.
// Each routine creates its bubble, shows it modally until it is clicked and
// frees it; an exception passes to the caller after the bubble is freed.
namespace velmora::desk {

// Tqd_bubble2 (tail up): Top := Y + Height div 2 + 4, Left := X + 5 (screen
// pixels); the title at top 30, the text at top 47. Beeps first.
void ShowBubbleAtPoint(int X, int Y, const QString& Title, const QString& Text);

// Tqd_bubble (tail down), at X := X1 + X2, Y := Y1 + Y2: Top := Y - Height
// div 2 - 15, Left := X - Width + 50; the title at top 19, the text at top
// 37. No beep.
void ShowBubbleAtRect(int X1, int X2, int Y1, int Y2, const QString& Title, const QString& Text);

// The screen point a check passes to ShowBubbleAtPoint for a control: the
// one that makes the bubble's tail point at the control's lower edge.
QPoint bubblePointOf(const QWidget& control);

// ShowBubbleAtPoint pointing at the control.
void ShowBubbleAtControl(const QWidget& control, const QString& Title, const QString& Text);

// ShowBubbleAtPoint 10 pixels right of the control's left edge at its top
// (screen pixels), where the master-data dialogs point at a field.
void ShowBubbleBesideControl(const QWidget& control, const QString& Title, const QString& Text);

}  // namespace velmora::desk
