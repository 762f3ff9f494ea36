#include "core/agent/agent_control.h"

#include "core/agent/character_window.h"
#include "core/branding/brand_string.h"
#include "core/forms/help_topics.h"

#include <QApplication>

#include <stdexcept>
#include <utility>

namespace velmora::core {

namespace {

// The branding's text 1 names the assistant character.
constexpr int kCharacterNameText = 1;

std::unique_ptr<AgentCharacter> loadBuiltInCharacter(const QString& name) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw AgentError("the assistant needs a window system");
  return std::make_unique<CharacterWindow>(name);
}

AgentCharacterLoader& installedLoader() {
  static AgentCharacterLoader loader;
  return loader;
}

}  // namespace

AgentCharacterLoader setAgentCharacterLoader(AgentCharacterLoader loader) {
  return std::exchange(installedLoader(), std::move(loader));
}

TAgentControl::TAgentControl(QObject* owner) : QObject(owner) {
  try {
    load();
  } catch (...) {
    // The program goes on without the assistant.
    character_.reset();
    isRunning_ = false;
  }
}

TAgentControl::~TAgentControl() {
  if (!character_) return;
  try {
    character_->hideCharacter(true);
  } catch (...) {
    // Going away regardless.
  }
}

void TAgentControl::load() {
  agentName_ = GetBrandString(kCharacterNameText, QString());
  const AgentCharacterLoader& loader = installedLoader();
  character_ = loader ? loader(agentName_) : loadBuiltInCharacter(agentName_);
  if (!character_) throw AgentError("no character loaded");
  standardX_ = 100;
  standardY_ = 100;
  helpId_ = 0;
  character_->setClickHandler([] { HelpContextCallback(kAgentClickHelpContext); });
}

void TAgentControl::Show() {
  if (!isRunning_) return;
  character_->showCharacter(true);
}

void TAgentControl::Animate(QPoint point, bool think, const QString& text, const QString& animation) {
  if (!isRunning_) return;
  moveIfPlaced(point.x(), point.y(), 1000);
  character_->showCharacter(true);
  character_->play(animation);
  if (think)
    character_->think(text);
  else
    character_->speak(text);
}

void TAgentControl::Act(const QString& animation, int x, int mode, bool hide, int speed, int y) {
  if (!isRunning_) return;
  const auto hideIfAsked = [&] {
    if (hide) character_->hideCharacter(true);
  };
  switch (mode) {
    case 0:
      moveIfPlaced(x, y, speed);
      character_->play(animation);
      hideIfAsked();
      break;
    case 1:
      character_->play(animation);
      moveIfPlaced(x, y, speed);
      hideIfAsked();
      break;
    case 2:
      hideIfAsked();
      moveIfPlaced(x, y, speed);
      character_->play(animation);
      break;
    default: break;
  }
}

void TAgentControl::moveIfPlaced(int x, int y, int speed) {
  if (x >= 0 && y >= 0) character_->moveTo(QPoint(x, y), speed);
}

}  // namespace velmora::core
