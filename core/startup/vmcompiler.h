#pragma once

#include <QObject>
#include <QString>

// The script engine module: one instance, created by the start-up unless
// the start was abandoned, owned by the application. It keeps the debug
// value of the script host: "debug" (the switch "/debug") makes script
// errors open the script editor; empty switches that off. The engine itself
// comes with the script host.
namespace velmora::core {

class Tvmcompiler : public QObject {
  Q_OBJECT

 public:
  explicit Tvmcompiler(QObject* owner = nullptr);

  QString Debug;
};

}  // namespace velmora::core
