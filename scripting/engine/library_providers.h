#pragma once

#include <QString>

#include <functional>

namespace velmora::script {
class Scripter;
}

// The registration point of the script objects and libraries of the desktop
// program. Whoever brings libraries, classes, objects or constants for a
// library set registers a provider for that set when the program is put
// together; each run of the set calls the providers in registration order
// on the scripter the run uses, after the set's libraries were cleared and
// before the engine's own. A provider should hand the scripter the same
// Library objects on every call (made once), so that compiled packages are
// reused between runs. A second provider of the same set and name replaces
// the first in its place.
namespace velmora::scripting {

using LibraryProvider = std::function<void(script::Scripter&)>;

void addLibraryProvider(int librarySet, const QString& name, LibraryProvider provider);
// Tests only: forgets every provider.
void clearLibraryProviders();
void runLibraryProviders(int librarySet, script::Scripter& scripter);

}  // namespace velmora::scripting
