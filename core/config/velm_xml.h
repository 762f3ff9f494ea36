#pragma once

#include "core/config/zxml_script.h"
#include "core/servicebase/std_sys_service.h"

#include <QString>
#include <QStringList>

#include <memory>

// The file services over tagged configuration files: TvelmXMLBase loads one
// file of the program's System folder into a parser and reads, writes and
// saves its values; TvelmXML is the service "ix" over configure.zxml.
//
// The System folder is handed in by whoever creates the service (the script
// manager owns it); file names given to SaveAs are taken relative to it.
// Main thread only.
namespace velmora::core {

class TvelmXMLBase : public StdSysService {
 public:
  explicit TvelmXMLBase(QString systemFolder);
  ~TvelmXMLBase() override;
  TvelmXMLBase(const TvelmXMLBase&) = delete;
  TvelmXMLBase& operator=(const TvelmXMLBase&) = delete;

  // The file LoadFile reads.
  QString FileName;

  // As a service: always enabled, start stage 0; Start and Stop only set
  // and clear Run.
  bool GetIsEnabled() const override { return true; }

  // Loads and parses FileName. A missing file leaves no file loaded: it is
  // logged and a warning box says "File "<name>" was not found.". A file that
  // cannot be read throws ZxmlError (nothing loaded); a parse error throws
  // ZxmlError too, and the sections finished before the bad line stay loaded.
  void LoadFile();

  // The value of key in section ("CFG:GUI" or short "GUI"); empty when no
  // file is loaded or the key is missing.
  QString ReadValue(const QString& section, const QString& key);
  // Writes the value in memory (an empty value too): the changed line, or
  // empty when the line was inserted at the top of the section or when no
  // file or no such section is there.
  QString WriteValue(const QString& section, const QString& key, const QString& value);

  // The lines of a section (owned by the parser), or null.
  QStringList* GetSection(const QString& name);
  // Replaces all lines of a section; nothing without the section or a file.
  void ReplaceSection(const QString& name, const QStringList& lines);

  // Writes all sections to SystemFolder + fileName (atomically) when a file
  // is loaded. Throws ZxmlError when the file cannot be written.
  void SaveAs(const QString& fileName);

  // Forgets the loaded file.
  void Unload();

  bool IsLoaded() const { return parser_ != nullptr; }
  TzeltoXMLscript* Parser() const { return parser_.get(); }
  TzeltoXMLDistributor& Distributor() { return distributor_; }
  const QString& SystemFolder() const { return systemFolder_; }

 private:
  QString systemFolder_;
  TzeltoXMLDistributor distributor_;
  std::unique_ptr<TzeltoXMLscript> parser_;
};

// The service "ix": System folder + "configure.zxml", loaded at creation. A
// file that cannot be read or parsed is logged, never thrown: the program
// goes on with what could be read (with nothing, every read is empty).
class TvelmXML : public TvelmXMLBase {
 public:
  explicit TvelmXML(QString systemFolder);
};

}  // namespace velmora::core
