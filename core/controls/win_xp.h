#pragma once

#include <QObject>

#include <stdexcept>

class QWidget;

namespace velmora::core {

// A component of a form was placed where it does not belong.
class ControlPlacementError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The form marker: a form holds at most one. It does nothing else.
class TWinXP : public QObject {
  Q_OBJECT

 public:
  // Raises ControlPlacementError when the owner is not a form (a top-level
  // window) or when the form already holds a marker.
  explicit TWinXP(QWidget* owner);
};

}  // namespace velmora::core
