#pragma once

#include <QString>
#include <QStringList>

// The script mode (option "CC#") and what it lets an event do, and the
// certification of event sections that mode 1 runs.
namespace velmora::scripting {

enum class EventMode {
  Off,            // 0 or less: no file is touched, the event answers true
  CertifiedOnly,  // 1: only sections whose certification matches run
  All,            // 2: every section runs
  LoadOnly,       // 3 and above: packages are fetched and loaded, nothing runs
};

EventMode eventModeOf(int scriptMode);

// The program's certification factor: a section certified under another
// factor does not run.
inline constexpr int kCertificationFactor = 7919;

// The certification number of a source: its line count (after library
// splicing) times the factor.
QString certificationOf(const QStringList& source);

// True when the first property line containing "certified" whose value (the
// text after its first "=") is the source's certification number exists.
bool isCertified(const QStringList& properties, const QStringList& source);

}  // namespace velmora::scripting
