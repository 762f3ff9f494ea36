#pragma once

#include <QString>

// The update information file: an INI file with the section "Update" that
// the update web folder offers for this program's update level.
namespace velmora::database {

// The update level of this build; an offer below it is no update.
inline constexpr int kProgramUpdateLevel = 24;

struct TUpdateInf {
  QString Caption;  // heading above the description
  QString URL;      // web folder of the installer
  QString File;     // the installer's file name; empty: nothing to download
  int Version = -1;
  QString Descr;   // description, HTML
  QString SHA256;  // the installer's SHA-256 checksum, hexadecimal
};

// "update24.inf": "update", the update level, ".inf".
QString updateInfFileName();

// Reads the keys of the section "Update" into info, each with its default
// when missing (URL: defaultUrl, Version: -1, the texts empty). False when
// the file is missing or cannot be read; info is then unchanged.
bool ReadUpdateInf(TUpdateInf& info, const QString& fileName, const QString& defaultUrl = QString());

}  // namespace velmora::database
