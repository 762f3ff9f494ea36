#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The program's application object. An exception that leaves an event
// handler would otherwise end the program; here it goes to the installed
// handler and the program goes on (a SilentAbort is dropped silently).
namespace velmora::core {

class VelmoraApplication : public QApplication {
  Q_OBJECT

 public:
  VelmoraApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

using UnhandledExceptionHandler = std::function<void(const std::exception&)>;
void setUnhandledExceptionHandler(UnhandledExceptionHandler handler);

}  // namespace velmora::core
