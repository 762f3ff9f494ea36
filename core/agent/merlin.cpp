#include "core/agent/merlin.h"

#include "core/agent/agent_control.h"
#include "core/log/velmconsole.h"
#include "platform/ui/message_service.h"

#include <QGuiApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QWidget>

#include <stdexcept>

namespace velmora::core {

namespace {

// The hint states the routines set.
enum HintState {
  hsNone = -1,
  hsContact = 1,
  hsWelcome = 2,
  hsProcess = 3,
  hsSurprised = 4,
  hsRandom = 5,
  hsRandomAndSay = 6,
  hsEdit = 7,
  hsNewAddress = 8,
  hsAddressType = 12,
  hsNotice = 13,
};

struct MerlinState {
  int hint = hsNone;
  bool visible = true;
  QPointer<TAgentControl> agent;
  QPointer<QWidget> mainWindow;
};

MerlinState& state() {
  static MerlinState instance;
  return instance;
}

// The assistant while its character is loaded; nullptr otherwise.
TAgentControl* runningAgent() {
  TAgentControl* agent = state().agent.data();
  return agent && agent->IsRunning() && agent->AgentInterface() ? agent : nullptr;
}

// Runs a routine's body; a failure of the character is logged with the
// routine's name and the caller goes on.
template <typename Body>
void guarded(const char* place, Body&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    ConsoleLogException(e, QString::fromLatin1(place));
  } catch (...) {
    ConsoleLogException(std::runtime_error("Unbekannter Fehler des Assistenten"), QString::fromLatin1(place));
  }
}

QWidget& mainWindow() {
  QWidget* window = state().mainWindow.data();
  if (!window) throw AgentError("Das Hauptfenster ist nicht geöffnet.");
  return *window;
}

QWidget& mainWindowControl(const char* name) {
  QWidget* control = mainWindow().findChild<QWidget*>(QString::fromLatin1(name));
  if (!control) throw AgentError(std::string("Das Hauptfenster hat kein Element ") + name + ".");
  return *control;
}

QPoint mainWindowToScreen(QPoint clientPoint) { return mainWindow().mapToGlobal(clientPoint); }

// The top-left corner of a main-window control on the screen.
QPoint controlOnScreen(const char* name) {
  QWidget& control = mainWindowControl(name);
  return mainWindowToScreen(control.mapTo(&mainWindow(), QPoint(0, 0)));
}

// Plays an animation the way the routines do: no move, no hiding.
void playAnimation(TAgentControl& agent, const QString& animation) { agent.Act(animation, -1, 1, false, 0, -1); }

struct PointingHint {
  const char* place;
  int hintState;
  const char* control;
  QPoint offset;
  const char* gesture;
  const char* text;
  const char* followUp;  // nullptr: none
  bool fastReturn;
};

void showPointingHint(const PointingHint& hint) {
  TAgentControl* agent = runningAgent();
  if (!agent || state().hint == hint.hintState) return;
  state().hint = hint.hintState;
  guarded(hint.place, [&] {
    agent->Animate(controlOnScreen(hint.control) + hint.offset, false, QString::fromUtf8(hint.text),
                   QString::fromLatin1(hint.gesture));
    if (hint.followUp) playAnimation(*agent, QString::fromLatin1(hint.followUp));
    Merlin_StdPosition(hint.fastReturn);
  });
}

// An animation routine that marks its hint state.
void playMarked(const char* place, const char* animation, int hintState) {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  state().hint = hintState;
  guarded(place, [&] { playAnimation(*agent, QString::fromLatin1(animation)); });
}

}  // namespace

void setMerlinAgent(TAgentControl* agent) { state().agent = agent; }

TAgentControl* merlinAgent() { return state().agent.data(); }

void setMerlinMainWindow(QWidget* window) { state().mainWindow = window; }

void Merlin_Alternate(const QStringList& gestures, const QString& message) {
  guarded("Merlin_Alternate", [&] {
    if (Merlin_IsVisible())
      Merlin_DoRandom_AndSay(gestures, message);
    else
      ui::messageDlg(message, ui::MessageKind::Information, ui::Button::Ok);
  });
}

void Merlin_Stop() {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  guarded("Merlin_Stop", [&] { agent->AgentInterface()->stopPlays(); });
}

void Merlin_ShowAt(const QString& animation, const QString& text, int x, int y) {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  guarded("Merlin_StdPosition", [&] {
    agent->Animate(mainWindowToScreen(QPoint(x, y)), false, text, animation);
    Merlin_StdPosition(false);
  });
}

void Merlin_MoveTo(int x, int y) {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  guarded("Merlin_StdPosition", [&] {
    AgentCharacter& character = *agent->AgentInterface();
    character.hideCharacter(true);
    character.moveTo(QPoint(x, y), 0);
    character.showCharacter(true);
  });
}

void Merlin_Speak(const QString& text) {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  guarded("Merlin_StdPosition", [&] { agent->AgentInterface()->speak(text); });
}

void Merlin_show_howTo_AdrArt() {
  showPointingHint({"Merlin_show_howTo_AdrArt", hsAddressType, "Button3", QPoint(5, 30), "GestureRight",
                    "Klicke hier, um neue Adressarten zu erfassen.", "LookRightBlink", true});
}

void Merlin_show_HowTo_Edit() {
  showPointingHint({"Merlin_show_HowTo_Edit", hsEdit, "btn_edit", QPoint(19, -45), "GestureLeft",
                    "Klicke auf dieses Symbol, um Deine Adresse zu ändern.", "LookLeftBlink", true});
}

void Merlin_show_HotTo_NewAdr() {
  showPointingHint({"Merlin_show_HotTo_NewAdr", hsNewAddress, "btn_insert", QPoint(10, -45), "GestureLeft",
                    "Klicke auf \"Neue Adresse\", um eine neue Adresse einzugeben.", "LookRightBlink", true});
}

void Merlin_move_to_contact() {
  showPointingHint({"Merlin_move_to_contact", hsContact, "btn_kontakt", QPoint(6, -8), "GestureRight",
                    "Der so eben versandte Brief wurde als Kontakt hinterlegt.", nullptr, false});
}

void Merlin_say_welcome(const QString& text) {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  state().hint = hsWelcome;
  guarded("Merlin_say_welcome", [&] {
    agent->Animate(Get_StdPos_Point(), false, text, QStringLiteral("Show"));
    playAnimation(*agent, QStringLiteral("Greet"));
  });
}

QPoint Get_StdPos_Point() {
  QPoint point;
  guarded("Get_StdPos_Point", [&] {
    const QScreen* first = QGuiApplication::primaryScreen();
    if (!first) throw AgentError("Kein Bildschirm vorhanden.");
    point.setX(first->geometry().width() - 140);
    QWidget& window = mainWindow();
    QWidget& list = mainWindowControl("list_engaging");
    const QPoint listTopLeft = list.mapTo(&window, QPoint(0, 0));
    point.setY(window.y() + window.mapToGlobal(listTopLeft + QPoint(50, 70)).y() + list.height() / 2);
  });
  return point;
}

void Merlin_StdPosition(bool fast) {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  guarded("Merlin_StdPosition", [&] {
    AgentCharacter& character = *agent->AgentInterface();
    character.hideCharacter(fast);
    character.moveTo(Get_StdPos_Point(), 0);
    if (state().visible) character.showCharacter(fast);
  });
}

void Merlin_Process() { playMarked("Merlin_Process", "Process", hsProcess); }

void Merlin_Do(const QString& animation) {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  guarded("Merlin_Do", [&] { playAnimation(*agent, animation); });
}

void Merlin_Surprised() { playMarked("Merlin_Surprised", "Surprised", hsSurprised); }

void Merlin_DoRandom(const QStringList& animations) {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  state().hint = hsRandom;
  guarded("Merlin_DoRandom", [&] {
    if (animations.isEmpty()) throw AgentError("Keine Animation zur Auswahl.");
    const auto pick = QRandomGenerator::global()->bounded(static_cast<quint32>(animations.size()));
    playAnimation(*agent, animations.at(static_cast<qsizetype>(pick)));
  });
}

void Merlin_DoRandom_AndSay(const QStringList& animations, const QString& text) {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  guarded("Merlin_DoRandom_AndSay", [&] {
    Merlin_DoRandom(animations);
    state().hint = hsRandomAndSay;
    agent->AgentInterface()->speak(text);
  });
}

void Merlin_Hide(bool fast) {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  guarded("Merlin_Hide", [&] {
    agent->AgentInterface()->hideCharacter(fast);
    state().visible = false;
  });
}

void Merlin_Show(bool fast) {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  guarded("Merlin_Show", [&] {
    agent->AgentInterface()->showCharacter(fast);
    state().visible = true;
  });
}

void Merlin_DoNotice() {
  TAgentControl* agent = runningAgent();
  if (!agent) return;
  guarded("Merlin_DoNotice", [&] {
    const bool noticedLast = state().hint == hsNotice;
    Merlin_DoRandom({QStringLiteral("Idle1_1"), QStringLiteral("Idle1_2"), QStringLiteral("Idle1_3"),
                     QStringLiteral("Idle1_4"), QStringLiteral("Idle2_1"), QStringLiteral("Idle2_2"),
                     QStringLiteral("Blink"), QStringLiteral("LookUpBlink")});
    if (!noticedLast) Merlin_StdPosition(true);
    state().hint = hsNotice;
  });
}

bool Merlin_IsVisible() {
  try {
    const TAgentControl* agent = runningAgent();
    return agent && agent->AgentInterface()->isCharacterVisible();
  } catch (...) {
    return false;
  }
}

namespace detail {

void resetMerlinStateForTesting() {
  state().hint = hsNone;
  state().visible = true;
}

}  // namespace detail

}  // namespace velmora::core
