#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The package file of a script object ("Kontakt.vmf"): an INI text with the
// section "PROPERTY" (name=value lines), the section "LIB" (one line a
// library: its file as key, "<position>lib" as value) and one section per
// event ("Kontakt_OnNew") whose lines are the source lines, numbered from 0.
// Every blank of a source line is written as "|" and every "|" is read back
// as a blank, so leading blanks survive; an empty line is written as its
// number and "=" alone. On reading, the lines are taken in file order and
// their numbers are not interpreted. Pure: bytes in, lines out.
namespace velmora::scripting {

class ScriptPackage {
 public:
  static ScriptPackage parse(const QByteArray& bytes);

  // The "name=value" lines of PROPERTY, as written.
  QStringList properties() const { return section(QStringLiteral("PROPERTY")); }
  // The keys of LIB.
  QStringList libraries() const;
  // The source lines of an event section ("|" already a blank); empty when
  // the section is missing. Section names are compared without regard to case.
  QStringList sourceOf(const QString& sectionName) const;

  // The file text of a package: PROPERTY, LIB, then one section per event
  // in the order of the event list, with the matching source (missing ones
  // written empty).
  static QByteArray write(const QStringList& properties, const QStringList& libraries, const QStringList& eventList,
                          const QList<QStringList>& sources);

 private:
  // The "key=value" lines of a section (the first section of the name).
  QStringList section(const QString& name) const;

  QHash<QString, QStringList> sections_;  // by lower-case name
};

}  // namespace velmora::scripting
