#pragma once

#include "contacts/docstore/document_filter.h"
#include "contacts/docstore/document_info.h"
#include "core/services/std_sys_service_file.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTreeWidget;
class QWidget;

namespace velmora::db {
class Transaction;
}
namespace velmora::database {
class Tdb_STOREDPROC;
}

namespace velmora::contacts {

// What the document store works with, given by the program when it
// registers the service (and by the tests).
struct DocumentStoreContext {
  // The session's work transaction; null while no tenant is open.
  std::function<db::Transaction*()> transaction;
  // The stored-procedure module that writes the rows.
  std::function<database::Tdb_STOREDPROC*()> procedures;
  // The Word document folder of the current tenant, ending with "/".
  std::function<QString()> wordDocFolder;
  // The option "Dokumenten-Archiv automatisch bereinigen" (DocFailedDel).
  std::function<bool()> deleteOrphanCopies;
  // The registry key under which the get-document dialog keeps its last
  // folder and description history (the user's workstation key).
  std::function<QString()> settingsKey;
  // Opens a file with the desktop's default application; true when started.
  std::function<bool(const QString& path)> openFile;
  // The get-document dialog; replaced by tests. Answers OK with the chosen
  // file name and description.
  std::function<bool(QString& fileName, QString& descr)> chooseDocument;
};

// The document store service "DM": every file the program keeps in the
// tenant database is a row of VELMDOCS, written through the stored
// procedures and read by the filters of DocumentFilter.
//
// The service is stateful: a caller sets ID2, ID3 and Descr and then calls
// an operation; the values stay until the next caller changes them.
class TvelmDocument : public core::StdSysServiceFile {
 public:
  explicit TvelmDocument(DocumentStoreContext context);
  ~TvelmDocument() override;

  QStringList StrList;  // filled by mode-2 queries; cleared by the caller
  QString Descr;
  int DOCID = -1;  // the row created last; -1 after a failed add
  int ID2 = 0;
  int ID3 = 0;
  QString EncryptCode;
  int Compressed = 1;
  QTreeWidget* ListView = nullptr;  // filled by mode-0 queries; cleared by the caller
  bool OverWriteFile = false;

  // The row of the last mode-1 query (with its content), or null.
  const TvelmDocumentInfo* SelectedDocument() const { return selected_.get(); }

  // The files the last write-back sweep kept although they may hold edits,
  // each as "<file>: <reason>".
  const QStringList& KeptFiles() const { return kept_; }

  bool GetIsEnabled() const override { return true; }
  void Start() override;
  void Stop() override;

  // Reads the rows of the filter (in the order of their keys). Mode 0 adds
  // an item per row to ListView (description, file name without folder, the
  // row as data), mode 1 selects a row with its content (the last one read
  // when several match), mode 2 adds each description to StrList. An error
  // is logged and leaves no row selected.
  void Query(const DocumentFilter& filter, int Mode);
  void SelectByDocId(int DocId);
  void ListDocumentsOf(int Id2);

  // Stores the file as a new row with ID2, ID3 and Descr; DOCID becomes the
  // new key. A file that cannot be read creates no row: false, DOCID -1.
  bool AddFromFile(const QString& FileName);
  // Asks for a file and its description, then stores it like AddFromFile.
  bool AddWithDialog();
  // Replaces the content of an existing row with the file's bytes, keeping
  // its kind, owners, description and file name. An empty file leaves the
  // row as it is (true). No row, a file that cannot be read or a database
  // error: false.
  bool UpdateFromFile(int DocId, const QString& FileName);
  void DeleteSelected();
  // Writes a row's content to the file; false without the row or when the
  // file cannot be written.
  bool SaveToFile(int DocId, const QString& FileName);
  bool ExportToFile(int DocId, const QString& path) { return SaveToFile(DocId, path); }
  // Writes a row's content into the Word document folder as <DOCID>.<ext>
  // and leaves that path in FileName. A copy already there is the working
  // copy: it is kept (false) unless OverWriteFile is set.
  bool ExtractToWordDocPath(int DocId);
  // Opens FileName with its default application; false when it does not exist.
  bool ShellOpen();
  // The write-back sweep of the Word document folder: every numbered file
  // that no program holds open is written back into its row and deleted.
  // False when the folder is empty.
  bool WriteBackDocuments();
  // The get-document dialog; on OK sets FileName and Descr.
  bool ChooseDocument();

 private:
  enum class WriteBack { Stored, Empty, Unreadable, NoRow, DatabaseError };
  WriteBack writeBack(int DocId, const QString& fileName);
  bool storeNewRow(const QString& fileName);
  void sweepFile(const QString& path);
  database::Tdb_STOREDPROC& procedures() const;

  DocumentStoreContext context_;
  std::unique_ptr<TvelmDocumentInfo> selected_;
  QStringList kept_;
  bool lastQueryFailed_ = false;
};

// The registered document store, or null.
TvelmDocument* documentStore();

}  // namespace velmora::contacts
