#pragma once

#include "core/agent/agent_character.h"
#include "core/agent/agent_control.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// A character for tests: writes every request as one line ("move 10,20 1000",
// "show fast", "play Wave", "speak Hallo", ...) and, on request, fails.
namespace velmora::core::testing {

struct CharacterRecord {
  QStringList calls;
  bool visible = false;
  bool failEverything = false;
  std::function<void()> clickHandler;
};

class RecordingCharacter : public AgentCharacter {
 public:
  explicit RecordingCharacter(std::shared_ptr<CharacterRecord> record) : record_(std::move(record)) {}

  void play(const QString& animation) override { note(QStringLiteral("play ") + animation); }
  void speak(const QString& text) override { note(QStringLiteral("speak ") + text); }
  void think(const QString& text) override { note(QStringLiteral("think ") + text); }
  void moveTo(QPoint p, int speedMs) override {
    note(QStringLiteral("move %1,%2 %3").arg(p.x()).arg(p.y()).arg(speedMs));
  }
  void showCharacter(bool fast) override {
    note(fast ? QStringLiteral("show fast") : QStringLiteral("show"));
    record_->visible = true;
  }
  void hideCharacter(bool fast) override {
    note(fast ? QStringLiteral("hide fast") : QStringLiteral("hide"));
    record_->visible = false;
  }
  void stopPlays() override { note(QStringLiteral("stop")); }
  bool isCharacterVisible() const override { return record_->visible; }
  void setClickHandler(std::function<void()> handler) override { record_->clickHandler = std::move(handler); }

 private:
  void note(const QString& call) {
    if (record_->failEverything) throw AgentError("character failed");
    record_->calls.append(call);
  }

  std::shared_ptr<CharacterRecord> record_;
};

// Installs a loader that hands out recording characters for the lifetime of
// the object, and remembers the name it was asked for.
class RecordingLoader {
 public:
  RecordingLoader()
      : record(std::make_shared<CharacterRecord>()), previous_(setAgentCharacterLoader([this](const QString& name) {
          requestedName = name;
          return std::make_unique<RecordingCharacter>(record);
        })) {}
  ~RecordingLoader() { setAgentCharacterLoader(std::move(previous_)); }

  std::shared_ptr<CharacterRecord> record;
  QString requestedName;

 private:
  AgentCharacterLoader previous_;
};

}  // namespace velmora::core::testing
