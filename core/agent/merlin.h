#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

// The program-wide routines that drive the assistant character of the
// sub-system module from anywhere in the program. Each one does nothing while
// no assistant exists (or its character could not be loaded), and logs a
// failure of the character with its own name as the place instead of passing
// it on. Main thread only.
//
// Two pieces of state live as long as the program: the hint state (which
// hint was shown last, -1 at start, so that a pointing hint is not repeated
// while it is the last one) and the visible flag (whether the character is
// meant to be visible; true at start).
namespace velmora::core {

class TAgentControl;

// The sub-system module's assistant (nullptr: none). The routines forget it
// by themselves when it is destroyed.
void setMerlinAgent(TAgentControl* agent);
TAgentControl* merlinAgent();

// The main window whose controls the pointing hints point at (Button3,
// btn_edit, btn_insert, btn_kontakt) and whose list list_engaging places the
// standard position.
void setMerlinMainWindow(QWidget* mainWindow);

// A notice: with the character visible it plays one of the gestures and says
// the message; otherwise an information box with the message and OK.
void Merlin_Alternate(const QStringList& gestures, const QString& message);
// Drops the character's queued animations.
void Merlin_Stop();
// Moves to the point (main-window client coordinates), plays the animation,
// says the text, then goes back to the standard position.
void Merlin_ShowAt(const QString& animation, const QString& text, int x, int y);
// Jumps to the screen point.
void Merlin_MoveTo(int x, int y);
void Merlin_Speak(const QString& text);

// The pointing hints; each is skipped while it is the last hint shown.
void Merlin_show_howTo_AdrArt();
void Merlin_show_HowTo_Edit();
void Merlin_show_HotTo_NewAdr();
void Merlin_move_to_contact();

// At the standard point: shows itself, plays "Show", says the text, "Greet".
void Merlin_say_welcome(const QString& text);
// x: width of the first screen - 140; y from the main window's list
// list_engaging. A failure is logged and leaves y at 0.
QPoint Get_StdPos_Point();
// Jumps to the standard point; shows itself again only while the visible
// flag is set.
void Merlin_StdPosition(bool fast);

void Merlin_Process();
void Merlin_Do(const QString& animation);
void Merlin_Surprised();
// Plays one of the animations, chosen uniformly at random.
void Merlin_DoRandom(const QStringList& animations);
void Merlin_DoRandom_AndSay(const QStringList& animations, const QString& text);
void Merlin_Hide(bool fast);
void Merlin_Show(bool fast);
// A random idle animation, then (unless it was the last hint) the standard position.
void Merlin_DoNotice();
// True when the character is loaded and shown; false on any failure.
bool Merlin_IsVisible();

namespace detail {
// Tests only: the hint state and the visible flag as at program start.
void resetMerlinStateForTesting();
}  // namespace detail

}  // namespace velmora::core
