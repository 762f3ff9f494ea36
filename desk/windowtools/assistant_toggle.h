#pragma once

#include <QString>

// "Merlin ein/ausblenden": hides a visible assistant character or shows a
// hidden one, then plays "DoMagic1". Without a character (option MerlinLoad
// off) it is created for the moment and greets the user by name.
namespace velmora::core {
class TvelmOptions;
class TSubSYSTEM;
}  // namespace velmora::core

namespace velmora::desk {

void ToggleAssistantCharacter(core::TvelmOptions& options, core::TSubSYSTEM& subSystem, const QString& userName);

}  // namespace velmora::desk
