#include "contacts/docstore/velm_document.h"

#include "core/log/velmconsole.h"
#include "core/services/velm_services.h"
#include "database/storedproc/stored_procedures.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/translate.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <stdexcept>
#include <utility>

namespace velmora::contacts {

namespace {

constexpr const char* kColumns = "select DOCID, ID2, ID3, DESCR, FILENAME, ENCRYPTCODE, COMPRESSED";

TvelmDocumentInfo readRow(const db::Cursor& cursor, bool withContent) {
  TvelmDocumentInfo info;
  info.DOCID = cursor.value(0).toInt();
  info.ID2 = cursor.value(1).toInt();
  info.ID3 = cursor.value(2).toInt();
  info.Descr = cursor.value(3).toString();
  info.FileName = cursor.value(4).toString();
  info.EncryptCode = cursor.value(5).toString();
  info.Compressed = cursor.value(6).toInt();
  if (withContent) {
    info.Content = cursor.isNull(7) ? QByteArray() : cursor.value(7).toBytes();
    info.ContentRead = true;
  }
  return info;
}

void logError(const QString& text) { core::ConsoleLog(QStringLiteral("document management error: ") + text, 1); }

}  // namespace

TvelmDocument::TvelmDocument(DocumentStoreContext context) : context_(std::move(context)) {}

TvelmDocument::~TvelmDocument() = default;

void TvelmDocument::Start() {
  StdSysServiceFile::Start();
  Compressed = 1;
  selected_.reset();
  EncryptCode.clear();
  StrList.clear();
}

void TvelmDocument::Stop() {
  StrList.clear();
  StdSysServiceFile::Stop();
}

database::Tdb_STOREDPROC& TvelmDocument::procedures() const {
  database::Tdb_STOREDPROC* module = context_.procedures ? context_.procedures() : nullptr;
  if (!module) throw std::runtime_error("no stored-procedure module");
  return *module;
}

void TvelmDocument::Query(const DocumentFilter& filter, int Mode) {
  selected_.reset();
  lastQueryFailed_ = false;
  try {
    if (Mode == 0 && !ListView)
      throw std::runtime_error(ui::translate("Keine Ansichtskomponente gewählt!").toStdString());
    db::Transaction* transaction = context_.transaction ? context_.transaction() : nullptr;
    if (!transaction) throw std::runtime_error("no open tenant");
    // Only a selected row needs its content; lists show descriptions and names.
    const bool withContent = Mode == 1;
    QString sql = QString::fromLatin1(kColumns);
    if (withContent) sql += QStringLiteral(", CONTENT");
    sql += QStringLiteral(" from VELMDOCS where ") + filter.condition() + QStringLiteral(" order by DOCID");
    db::Statement statement(*transaction, sql);
    for (int i = 0; i < filter.values().size(); ++i) statement.setParam(i, filter.values().at(i));
    db::Cursor cursor = statement.openCursor();
    // One picture for every item: looking it up in the style costs more than the row.
    const QIcon fileIcon = Mode == 0 ? ListView->style()->standardIcon(QStyle::SP_FileIcon) : QIcon();
    while (cursor.fetch()) {
      TvelmDocumentInfo row = readRow(cursor, withContent);
      if (Mode == 1) {
        selected_ = std::make_unique<TvelmDocumentInfo>(std::move(row));
      } else if (Mode == 0) {
        auto* item = new QTreeWidgetItem(ListView);
        item->setText(0, row.Descr);
        item->setText(1, QFileInfo(row.FileName).fileName());
        item->setIcon(0, fileIcon);
        item->setData(0, Qt::UserRole, QVariant::fromValue(row));
      } else if (Mode == 2) {
        StrList.append(row.Descr);
      }
    }
  } catch (const std::exception& e) {
    selected_.reset();
    lastQueryFailed_ = true;
    logError(QString::fromUtf8(e.what()));
  }
}

void TvelmDocument::SelectByDocId(int DocId) { Query(DocumentFilter::byDocId(DocId), 1); }

void TvelmDocument::ListDocumentsOf(int Id2) { Query(DocumentFilter::documentsOf(Id2), 0); }

bool TvelmDocument::storeNewRow(const QString& fileName) {
  EncryptCode.clear();
  Compressed = 1;
  FileName = fileName;
  Text.clear();
  DOCID = -1;
  // A file that cannot be read would become an empty document that looks
  // stored: no row then.
  if (!ReadFromFile()) {
    logError(QStringLiteral("cannot read file: ") + fileName);
    return false;
  }
  try {
    DOCID = procedures().sp_velmdoc_create(ID2, ID3, FileName, Descr, Text, EncryptCode, Compressed);
  } catch (const std::exception& e) {
    logError(QString::fromUtf8(e.what()));
  }
  Text.clear();
  return DOCID >= 0;
}

bool TvelmDocument::AddFromFile(const QString& fileName) { return storeNewRow(fileName); }

bool TvelmDocument::AddWithDialog() {
  if (!ChooseDocument()) return false;
  return storeNewRow(FileName);
}

TvelmDocument::WriteBack TvelmDocument::writeBack(int DocId, const QString& fileName) {
  SelectByDocId(DocId);
  if (lastQueryFailed_) return WriteBack::DatabaseError;
  if (!selected_) return WriteBack::NoRow;
  const TvelmDocumentInfo row = *selected_;
  const QString kept = FileName;
  FileName = fileName;
  Text.clear();
  const bool read = ReadFromFile();
  FileName = kept;
  QByteArray content = std::exchange(Text, QByteArray());
  if (!read) return WriteBack::Unreadable;
  if (content.isEmpty()) return WriteBack::Empty;
  try {
    if (!procedures().sp_velmdoc_update(DocId, row.ID2, row.ID3, row.FileName, row.Descr, content, row.EncryptCode,
                                        row.Compressed))
      return WriteBack::DatabaseError;
  } catch (const std::exception& e) {
    logError(QString::fromUtf8(e.what()));
    return WriteBack::DatabaseError;
  }
  return WriteBack::Stored;
}

bool TvelmDocument::UpdateFromFile(int DocId, const QString& fileName) {
  const WriteBack outcome = writeBack(DocId, fileName);
  return outcome == WriteBack::Stored || outcome == WriteBack::Empty;
}

void TvelmDocument::DeleteSelected() {
  if (!selected_) return;
  try {
    procedures().sp_velmdoc_delete(selected_->DOCID);
  } catch (const std::exception& e) {
    logError(QString::fromUtf8(e.what()));
  }
}

bool TvelmDocument::SaveToFile(int DocId, const QString& fileName) {
  SelectByDocId(DocId);
  if (!selected_) return false;
  Text = selected_->Content;
  FileName = fileName;
  try {
    WriteBytesToFile();
  } catch (const std::exception& e) {
    logError(QString::fromUtf8(e.what()));
    Text.clear();
    return false;
  }
  Text.clear();
  return true;
}

bool TvelmDocument::ExtractToWordDocPath(int DocId) {
  SelectByDocId(DocId);
  if (!selected_) return false;
  try {
    const QString suffix = QFileInfo(selected_->FileName).suffix();
    FileName = context_.wordDocFolder() + QString::number(selected_->DOCID) +
               (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    if (QFileInfo::exists(FileName) && !OverWriteFile) return false;
    Text = selected_->Content;
    WriteBytesToFile();
    Text.clear();
    return true;
  } catch (const std::exception& e) {
    logError(QString::fromUtf8(e.what()));
    Text.clear();
    return false;
  }
}

bool TvelmDocument::ShellOpen() {
  if (!QFileInfo::exists(FileName)) return false;
  return context_.openFile && context_.openFile(FileName);
}

bool TvelmDocument::ChooseDocument() {
  QString fileName, descr;
  if (!context_.chooseDocument || !context_.chooseDocument(fileName, descr)) return false;
  FileName = fileName;
  Descr = descr;
  return true;
}

TvelmDocument* documentStore() { return dynamic_cast<TvelmDocument*>(core::GetDocumentService()); }

}  // namespace velmora::contacts
