#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace velmora::contacts {

// One row of VELMDOCS as read. Lists read without the content; a row
// selected for its content has ContentRead set.
struct TvelmDocumentInfo {
  QString Descr;
  int DOCID = 0;
  int ID2 = 0;
  int ID3 = 0;
  QString EncryptCode;
  int Compressed = 0;
  QByteArray Content;  // the stored bytes, as read
  QString FileName;
  bool ContentRead = false;
};

// The kinds of rows by their first owner key (a positive ID2 is the
// KONTAKT_ID of the contact a document belongs to).
namespace docid2 {
inline constexpr int GlobalDesktop = -1;
inline constexpr int UserDesktop = -2;
inline constexpr int FolderTree = -3;
inline constexpr int AddressListWindow = -5;
inline constexpr int ScriptCopy = -6;
inline constexpr int SelectionState = -7;
}  // namespace docid2

}  // namespace velmora::contacts

Q_DECLARE_METATYPE(velmora::contacts::TvelmDocumentInfo)
