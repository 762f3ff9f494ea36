#pragma once

#include "platform/script/scripter.h"

#include <QByteArray>
#include <QHash>

#include <memory>

// Compiled programs by what compiling depends on: the scripter's source,
// language, libraries and the names it sees. Events that fire on every
// address move or calculated row run the same section again and again; with
// the cache they compile it once. A changed package gives a changed source
// and so a new entry; the oldest entries go when the cache is full.
namespace velmora::scripting {

class ProgramCache {
 public:
  using Program = script::Scripter::CompiledProgram;

  explicit ProgramCache(int capacity = 64) : capacity_(capacity) {}

  // Gives the scripter the program compiled earlier for its present state;
  // false when there is none (the scripter is then left as it was).
  bool reuse(script::Scripter& scripter);
  // Keeps the scripter's compiled program for its present state.
  void store(const script::Scripter& scripter);
  void clear();

  int compilations() const { return stored_; }

 private:
  static QByteArray keyOf(const script::Scripter& scripter);

  struct Entry {
    std::shared_ptr<const Program> program;
    quint64 age = 0;
  };

  int capacity_;
  quint64 clock_ = 0;
  int stored_ = 0;
  QHash<QByteArray, Entry> entries_;
};

}  // namespace velmora::scripting
