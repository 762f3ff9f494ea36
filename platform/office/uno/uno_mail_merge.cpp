// Mail merge through Writer's own merge job.
//
// The job reads its records from the registered data source of
// merge_data.h and loads the document from a file: a copy of it in the
// source's folder. Registration and folder go when the merge is done.
// Stepping through the records reads them all from the same source and
// shows one record at a time in the merge fields.
#include "platform/office/uno/file_formats.h"
#include "platform/office/uno/merge_data.h"
#include "platform/office/uno/merge_source.h"
#include "platform/office/uno/uno_document.h"
#include "platform/office/uno/uno_session.h"
#include "platform/office/uno/uno_values.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sdb/CommandType.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/text/MailMergeType.hpp>
#include <com/sun/star/util/XModifiable.hpp>

namespace velmora::office {

namespace {

// The files the merge wrote into the folder, in the order of the records
// (the job numbers them from 0 behind the prefix).
QStringList mergedFiles(const QString& folder, const QString& prefix) {
  const QFileInfoList found = QDir(folder).entryInfoList(QDir::Files);
  QList<std::pair<int, QString>> numbered;
  for (const QFileInfo& file : found) {
    bool isNumber = false;
    const int number = file.completeBaseName().mid(prefix.size()).toInt(&isNumber);
    if (file.completeBaseName().startsWith(prefix) && isNumber) numbered.append({number, file.absoluteFilePath()});
  }
  std::sort(numbered.begin(), numbered.end());
  QStringList files;
  for (const auto& [number, path] : numbered) files << path;
  return files;
}

}  // namespace

MergeResult UnoDocument::mailMerge(const QString& dataFile, const MergeOptions& options) {
  const QString what = mergeFailure();
  checkOpen(what);
  const bool toFiles = options.destination == MergeDestination::Files;
  if (toFiles && (!QFileInfo(options.outputFolder).isDir() ||
                  !QDir(options.outputFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))) {
    refuseMerge(
        QStringLiteral("der Ordner \"%1\" für die Briefe fehlt oder ist nicht leer.").arg(options.outputFolder));
  }
  const QString prefix = QStringLiteral("Brief");

  Reference<css::frame::XModel> merged = session_->call(what, [&] {
    const MergeDataSource source(session_->context(), dataFile);

    // The copy the job merges: its fields name the merge source, and an
    // empty column keeps its paragraph (the program's default would hide
    // it).
    const Reference<css::beans::XPropertySet> settings(
        Reference<css::lang::XMultiServiceFactory>(model_, UNO_QUERY_THROW)
            ->createInstance("com.sun.star.text.DocumentSettings"),
        UNO_QUERY_THROW);
    const Reference<css::util::XModifiable> modifiable(model_, UNO_QUERY_THROW);
    const bool wasModified = modifiable->isModified();
    const Any hides = settings->getPropertyValue("EmptyDbFieldHidesPara");
    settings->setPropertyValue("EmptyDbFieldHidesPara", Any(false));
    const std::function<void()> unlink = linkMergeFieldsToMergeSource();
    const QString copy = source.scratchFile(QStringLiteral("vorlage.odt"));
    Reference<css::frame::XStorable>(model_, UNO_QUERY_THROW)
        ->storeToURL(fileUrl(copy), namedValues({{"FilterName", Any(toOU(filterName(FileFormat::Odt)))}}));
    unlink();
    settings->setPropertyValue("EmptyDbFieldHidesPara", hides);
    modifiable->setModified(wasModified);

    css::uno::Sequence<css::beans::NamedValue> arguments(toFiles ? 8 : 5);
    auto* argument = arguments.getArray();
    const auto add = [&](const char* name, const Any& value) {
      *argument++ = {rtl::OUString::createFromAscii(name), value};
    };
    add("DataSourceName", Any(rtl::OUString::createFromAscii(merge_source::name)));
    add("CommandType", Any(css::sdb::CommandType::TABLE));
    add("Command", Any(rtl::OUString::createFromAscii(merge_source::table)));
    add("DocumentURL", Any(fileUrl(copy)));
    if (toFiles) {
      add("OutputType", Any(css::text::MailMergeType::FILE));
      add("OutputURL", Any(fileUrl(options.outputFolder)));
      add("FileNamePrefix", Any(toOU(prefix)));
      add("SaveFilter", Any(toOU(filterName(options.format))));
    } else {
      add("OutputType", Any(css::text::MailMergeType::SHELL));
    }

    // The job must be gone before the program is told to quit, or it
    // aborts: it lives only in this block.
    const Reference<css::task::XJob> job(session_->context()->getServiceManager()->createInstanceWithContext(
                                             "com.sun.star.text.MailMerge", session_->context()),
                                         UNO_QUERY_THROW);
    const Any result = job->execute(arguments);
    const Reference<css::lang::XComponent> disposable(job, UNO_QUERY);
    if (disposable.is()) disposable->dispose();
    return Reference<css::frame::XModel>(result, UNO_QUERY);
  });

  MergeResult result;
  if (toFiles) {
    result.files = mergedFiles(options.outputFolder, prefix);
    if (result.files.isEmpty()) refuseMerge(QStringLiteral("es wurde kein Brief geschrieben."));
    return result;
  }
  if (!merged.is()) refuseMerge(QStringLiteral("das Textverarbeitungsprogramm gab kein Dokument zurück."));
  auto document = std::make_shared<UnoDocument>(session_, open_.lock(), merged);
  if (const std::shared_ptr<OpenDocuments> open = open_.lock()) open->list.push_back(document);
  document->markActive();
  result.document = document;
  return result;
}

void UnoDocument::linkDataFile(const QString& dataFile) {
  const QString what = QStringLiteral("Die Datendatei \"%1\" kann nicht verbunden werden").arg(dataFile);
  checkOpen(what);
  MergeRecords records = session_->call(what, [&] {
    const MergeDataSource source(session_->context(), dataFile);
    return readMergeRecords(session_->context());
  });
  records_ = std::move(records);
  activeRecord_ = 0;
  if (!records_->rows.empty()) setActiveRecord(1);
}

int UnoDocument::recordCount() const { return records_ ? int(records_->rows.size()) : 0; }

int UnoDocument::activeRecord() const { return activeRecord_; }

void UnoDocument::setActiveRecord(int record) {
  const QString what = QStringLiteral("Der Datensatz %1 kann nicht angezeigt werden").arg(record);
  checkOpen(what);
  if (!records_)
    throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": es ist keine Datendatei verbunden."));
  if (record < 1 || record > recordCount()) {
    throw OfficeError(OfficeErrorKind::Failed,
                      what + QStringLiteral(": die Datendatei hat %1 Datensätze.").arg(recordCount()));
  }
  QHash<QString, QString> values;
  const QStringList& row = records_->rows[size_t(record - 1)];
  for (qsizetype i = 0; i < records_->columns.size(); ++i) values.insert(records_->columns[i].toLower(), row.value(i));
  session_->call(what, [&] { showMergeValues(values); });
  activeRecord_ = record;
}

}  // namespace velmora::office
