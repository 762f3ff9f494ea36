#include "scripting/engine/library_providers.h"

#include "core/log/velmconsole.h"

#include <vector>

namespace velmora::scripting {

namespace {

struct Provider {
  int librarySet;
  QString name;
  LibraryProvider provide;
};

std::vector<Provider>& providers() {
  static std::vector<Provider> list;
  return list;
}

}  // namespace

void addLibraryProvider(int librarySet, const QString& name, LibraryProvider provider) {
  for (Provider& p : providers()) {
    if (p.librarySet != librarySet || p.name != name) continue;
    p.provide = std::move(provider);
    return;
  }
  providers().push_back(Provider{librarySet, name, std::move(provider)});
}

void clearLibraryProviders() { providers().clear(); }

void runLibraryProviders(int librarySet, script::Scripter& scripter) {
  for (const Provider& p : providers()) {
    if (p.librarySet != librarySet || !p.provide) continue;
    try {
      p.provide(scripter);
    } catch (const std::exception& e) {
      // One failing provider leaves its names out; the run goes on.
      core::ConsoleLogException(e, QStringLiteral("Tvmcompiler.AddLibraries ") + p.name);
    }
  }
}

}  // namespace velmora::scripting
