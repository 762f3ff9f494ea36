#pragma once

#include <QDialog>

// "velmScript Meldung": tells that a script failed and offers to ignore it
// ("Ignorieren", the default, modal result Ignore) or to show the error in
// the script editor ("Fehler anzeigen...", modal result Retry).
namespace velmora::scripting {

class TvmCompilerMessage : public QDialog {
  Q_OBJECT

 public:
  explicit TvmCompilerMessage(QWidget* parent = nullptr);
  int modalResult() const { return modalResult_; }

 private:
  int modalResult_ = 0;
};

}  // namespace velmora::scripting
