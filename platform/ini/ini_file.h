#pragma once

#include "platform/ini/ini_document.h"

#include <QString>

// An INI file on disk with the operations of the system's INI class: reads
// come from the file as it was read, and every change is written to the file
// at once. A change first reads the file again, so that what another program
// wrote since is kept, and then replaces it atomically (QSaveFile). A missing
// file reads as empty and is created by the first change.
namespace velmora::ini {

class IniFile : private IniDocument {
 public:
  // Throws IniError when the file exists but cannot be read.
  explicit IniFile(const QString& fileName);

  const QString& FileName() const { return fileName_; }
  const IniDocument& document() const { return *this; }

  using IniDocument::ReadBool;
  using IniDocument::ReadInteger;
  using IniDocument::ReadSection;
  using IniDocument::ReadSections;
  using IniDocument::ReadSectionValues;
  using IniDocument::ReadString;
  using IniDocument::SectionExists;
  using IniDocument::ValueExists;

  // Each throws IniError when the file cannot be read or written, or the name
  // or value cannot be stored; the file and this object are then unchanged.
  void WriteString(const QString& section, const QString& ident, const QString& value);
  void WriteInteger(const QString& section, const QString& ident, int value);
  void WriteBool(const QString& section, const QString& ident, bool value);
  void EraseSection(const QString& section);
  void DeleteKey(const QString& section, const QString& ident);

  // Writes the document as this object holds it.
  void UpdateFile();

  // The document of a file; empty when it does not exist. Throws IniError.
  static IniDocument load(const QString& fileName);
  static void save(const QString& fileName, const IniDocument& document);

 private:
  template <typename Change>
  void change(Change&& apply);

  QString fileName_;
};

}  // namespace velmora::ini
