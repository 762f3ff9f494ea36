#pragma once

#include <QString>

#include <functional>

// The start add-on: an automation object named in System/CoreSys.kdt that
// runs before anything else is loaded and answers the start's tag (15
// abandons the start, 17 starts in automation mode, anything else starts
// normally).
//
// CoreSys.kdt is a view file (INI): section VIEW with TYPE "START"
// (compared without regard to case), STARTURL = the ProgID of the start
// object, and TITLE and PRIORITY, which every complete view file has.
namespace velmora::core {

// The part of the add-on view manager the start-up needs; the views
// themselves come with the automation layer.
class TCustomViewsCollection {
 public:
  // -1 when System/CoreSys.kdt does not exist; 0 when it cannot be read, is
  // incomplete, is of another type, or its object cannot be created or
  // fails (each logged); else the answer of the start object.
  int RunStartAddOn();
};

// How the automation layer creates a start object by its ProgID and runs
// it; it throws when the object cannot be created or fails. Until one is
// set, no start object can be created.
using StartObjectRunner = std::function<int(const QString& progId)>;
void setStartObjectRunner(StartObjectRunner runner);

}  // namespace velmora::core
