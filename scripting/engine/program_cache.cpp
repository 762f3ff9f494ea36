#include "scripting/engine/program_cache.h"

#include <QCryptographicHash>

#include <algorithm>

namespace velmora::scripting {

QByteArray ProgramCache::keyOf(const script::Scripter& scripter) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(scripter.language() == script::Scripter::Language::Basic ? "B" : "P");
  for (const auto& library : scripter.libraries()) {
    const auto address = reinterpret_cast<quintptr>(library.get());
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&address), sizeof address));
  }
  hash.addData(scripter.nameSignature().join(QLatin1Char('\n')).toUtf8());
  hash.addData("\n\x01");
  hash.addData(scripter.source().join(QLatin1Char('\n')).toUtf8());
  return hash.result();
}

bool ProgramCache::reuse(script::Scripter& scripter) {
  const auto it = entries_.find(keyOf(scripter));
  if (it == entries_.end()) return false;
  it->age = ++clock_;
  scripter.setCompiledProgram(it->program);
  return true;
}

void ProgramCache::store(const script::Scripter& scripter) {
  if (!scripter.compiledProgram()) return;
  if (entries_.size() >= capacity_) {
    const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                         [](const Entry& a, const Entry& b) { return a.age < b.age; });
    entries_.erase(oldest);
  }
  entries_.insert(keyOf(scripter), Entry{scripter.compiledProgram(), ++clock_});
  ++stored_;
}

void ProgramCache::clear() { entries_.clear(); }

}  // namespace velmora::scripting
