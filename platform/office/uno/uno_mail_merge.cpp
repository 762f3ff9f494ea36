// Mail merge through Writer's own merge job.
//
// The job reads its records from a registered data source and loads the
// document from a file: the data file goes, as the table the merge fields
// name, into a fresh folder of the merge, which is registered as a flat-file
// source under the name the fields name; the document is copied into the
// same folder. Registration and folder go when the merge is done.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sdb/CommandType.hpp>
#include <com/sun/star/sdb/DatabaseContext.hpp>
#include <com/sun/star/sdb/XDocumentDataSource.hpp>
#include <com/sun/star/sdb/XOfficeDatabaseDocument.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/text/MailMergeType.hpp>
#include <com/sun/star/uno/XNamingService.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include "platform/office/uno/file_formats.h"
#include "platform/office/uno/merge_source.h"
#include "platform/office/uno/uno_document.h"
#include "platform/office/uno/uno_session.h"
#include "platform/office/uno/uno_values.h"

namespace velmora::office {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using uno_values::fileUrl;
using uno_values::namedValues;
using uno_values::toOU;

namespace {

// The data file registered as the merge fields' data source while the
// object lives.
class RegisteredDataFile {
 public:
  RegisteredDataFile(const Reference<css::uno::XComponentContext>& context, const QString& dataFolder,
                     const QString& databaseFile)
      : databases_(css::sdb::DatabaseContext::create(context)) {
    const Reference<css::uno::XNamingService> naming(databases_, UNO_QUERY_THROW);
    const rtl::OUString name = rtl::OUString::createFromAscii(merge_source::name);
    if (databases_->hasByName(name)) naming->revokeObject(name);
      // The context's own factory method, the only way to a data source it
      // can register, is marked deprecated in the type library.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const Reference<css::beans::XPropertySet> source(databases_->createInstance(), UNO_QUERY_THROW);
#pragma GCC diagnostic pop
    // The flat-file driver reads every "*.csv" of the folder as a table
    // named after its file.
    source->setPropertyValue("URL", Any("sdbc:flat:" + fileUrl(dataFolder)));
    source->setPropertyValue("Info", Any(namedValues({{"Extension", Any(rtl::OUString("csv"))},
                                                      {"FieldDelimiter", Any(rtl::OUString(";"))},
                                                      {"StringDelimiter", Any(rtl::OUString("\""))},
                                                      {"HeaderLine", Any(true)},
                                                      {"CharSet", Any(rtl::OUString("windows-1252"))}})));
    // Only a stored data source can be registered.
    const Reference<css::frame::XStorable> stored(
        Reference<css::sdb::XDocumentDataSource>(source, UNO_QUERY_THROW)->getDatabaseDocument(), UNO_QUERY_THROW);
    stored->storeAsURL(fileUrl(databaseFile), {});
    naming->registerObject(name, source);
    registered_ = true;
  }

  ~RegisteredDataFile() {
    if (!registered_) return;
    try {
      Reference<css::uno::XNamingService>(databases_, UNO_QUERY_THROW)
          ->revokeObject(rtl::OUString::createFromAscii(merge_source::name));
    } catch (const css::uno::Exception&) {
      // The next merge replaces a registration left behind.
    }
  }

  RegisteredDataFile(const RegisteredDataFile&) = delete;
  RegisteredDataFile& operator=(const RegisteredDataFile&) = delete;

 private:
  Reference<css::sdb::XDatabaseContext> databases_;
  bool registered_ = false;
};

QString mergeFailure() { return QStringLiteral("Der Serienbrief kann nicht erstellt werden"); }

[[noreturn]] void refuse(const QString& reason) {
  throw OfficeError(OfficeErrorKind::Failed, mergeFailure() + QStringLiteral(": ") + reason);
}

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
  if (!QFileInfo(dataFile).isFile()) refuse(QStringLiteral("die Datendatei \"%1\" gibt es nicht.").arg(dataFile));
  const bool toFiles = options.destination == MergeDestination::Files;
  if (toFiles && (!QFileInfo(options.outputFolder).isDir() ||
                  !QDir(options.outputFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))) {
    refuse(QStringLiteral("der Ordner \"%1\" für die Briefe fehlt oder ist nicht leer.").arg(options.outputFolder));
  }
  QTemporaryDir work(QDir::tempPath() + QStringLiteral("/velmora-merge-XXXXXX"));
  const QString dataFolder = work.filePath(QStringLiteral("daten"));
  if (!work.isValid() || !QDir().mkpath(dataFolder) ||
      !QFile::copy(dataFile, QDir(dataFolder).filePath(QLatin1String(merge_source::table) + QStringLiteral(".csv")))) {
    refuse(QStringLiteral("die Datendatei \"%1\" kann nicht in einen temporären Ordner kopiert werden.").arg(dataFile));
  }
  const QString prefix = QStringLiteral("Brief");

  Reference<css::frame::XModel> merged = session_->call(what, [&] {
    const RegisteredDataFile source(session_->context(), dataFolder, work.filePath(QStringLiteral("daten.odb")));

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
    const QString copy = work.filePath(QStringLiteral("vorlage.odt"));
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
    if (result.files.isEmpty()) refuse(QStringLiteral("es wurde kein Brief geschrieben."));
    return result;
  }
  if (!merged.is()) refuse(QStringLiteral("das Textverarbeitungsprogramm gab kein Dokument zurück."));
  auto document = std::make_shared<UnoDocument>(session_, open_.lock(), merged);
  if (const std::shared_ptr<OpenDocuments> open = open_.lock()) open->list.push_back(document);
  document->markActive();
  result.document = document;
  return result;
}

}  // namespace velmora::office
