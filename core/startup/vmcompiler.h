#pragma once

#include <QObject>
#include <QString>

// The script engine module: one instance, created by the start-up unless
// the start was abandoned, owned by the application. It keeps the debug
// value of the script host: "debug" (the switch "/debug" or the main
// window's "Debug Modus") makes script errors open the script editor; empty
// switches that off. The script host (scripting/engine) derives the engine
// itself from this class and gives the start-up its factory.
namespace velmora::core {

class Tvmcompiler : public QObject {
  Q_OBJECT

 public:
  explicit Tvmcompiler(QObject* owner = nullptr);
  ~Tvmcompiler() override;

  QString Debug;
};

// The module while it exists, else null.
Tvmcompiler* ScriptEngineModule();

}  // namespace velmora::core
