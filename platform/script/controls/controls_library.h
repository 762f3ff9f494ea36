#pragma once

#include "platform/script/binding.h"

#include <memory>

// The library "StdCtrls" (also named Forms, Controls, ExtCtrls, Graphics,
// Buttons, ComCtrls): the controls of script-built dialogs as Qt widgets
// under their Pascal names and properties, with the events OnClick,
// OnChange, OnDblClick, OnEnter and OnExit calling script routines, and the
// constants they take (alTop, clRed, fsBold, ...).
namespace velmora::script::controls {

// TControl: every QWidget as scripts see it.
const ClassDef& controlClass();
std::shared_ptr<const Library> controlsLibrary();

}  // namespace velmora::script::controls
