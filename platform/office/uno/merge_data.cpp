#include "platform/office/uno/merge_data.h"

#include "platform/office/office_error.h"
#include "platform/office/uno/merge_source.h"
#include "platform/office/uno/uno_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sdb/CommandType.hpp>
#include <com/sun/star/sdb/DatabaseContext.hpp>
#include <com/sun/star/sdb/XDocumentDataSource.hpp>
#include <com/sun/star/sdb/XOfficeDatabaseDocument.hpp>
#include <com/sun/star/sdbc/XResultSet.hpp>
#include <com/sun/star/sdbc/XRow.hpp>
#include <com/sun/star/sdbc/XRowSet.hpp>
#include <com/sun/star/sdbcx/XColumnsSupplier.hpp>
#include <com/sun/star/uno/XNamingService.hpp>

namespace velmora::office {

QString mergeFailure() { return QStringLiteral("Der Serienbrief kann nicht erstellt werden"); }

void refuseMerge(const QString& reason) {
  throw OfficeError(OfficeErrorKind::Failed, mergeFailure() + QStringLiteral(": ") + reason);
}

MergeDataSource::MergeDataSource(const Reference<css::uno::XComponentContext>& context, const QString& dataFile)
    : folder_(QDir::tempPath() + QStringLiteral("/velmora-merge-XXXXXX")) {
  if (!QFileInfo(dataFile).isFile()) refuseMerge(QStringLiteral("die Datendatei \"%1\" gibt es nicht.").arg(dataFile));
  const QString dataFolder = folder_.filePath(QStringLiteral("daten"));
  if (!folder_.isValid() || !QDir().mkpath(dataFolder) ||
      !QFile::copy(dataFile, QDir(dataFolder).filePath(QLatin1String(merge_source::table) + QStringLiteral(".csv")))) {
    refuseMerge(
        QStringLiteral("die Datendatei \"%1\" kann nicht in einen temporären Ordner kopiert werden.").arg(dataFile));
  }
  databases_ = css::sdb::DatabaseContext::create(context);
  const Reference<css::uno::XNamingService> naming(databases_, UNO_QUERY_THROW);
  const rtl::OUString name = rtl::OUString::createFromAscii(merge_source::name);
  // A registration that an earlier merge left behind.
  if (databases_->hasByName(name)) naming->revokeObject(name);
    // The context's own factory method, the only way to a data source it
    // can register, is marked deprecated in the type library.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const Reference<css::beans::XPropertySet> source(databases_->createInstance(), UNO_QUERY_THROW);
#pragma GCC diagnostic pop
  // The flat-file driver reads every "*.csv" of the folder as a table named
  // after its file.
  source->setPropertyValue("URL", Any("sdbc:flat:" + fileUrl(dataFolder)));
  source->setPropertyValue("Info", Any(namedValues({{"Extension", Any(rtl::OUString("csv"))},
                                                    {"FieldDelimiter", Any(rtl::OUString(";"))},
                                                    {"StringDelimiter", Any(rtl::OUString("\""))},
                                                    {"HeaderLine", Any(true)},
                                                    {"CharSet", Any(rtl::OUString("windows-1252"))}})));
  // Only a stored data source can be registered.
  const Reference<css::frame::XStorable> stored(
      Reference<css::sdb::XDocumentDataSource>(source, UNO_QUERY_THROW)->getDatabaseDocument(), UNO_QUERY_THROW);
  stored->storeAsURL(fileUrl(folder_.filePath(QStringLiteral("daten.odb"))), {});
  naming->registerObject(name, source);
  registered_ = true;
}

MergeDataSource::~MergeDataSource() {
  if (!registered_) return;
  try {
    Reference<css::uno::XNamingService>(databases_, UNO_QUERY_THROW)
        ->revokeObject(rtl::OUString::createFromAscii(merge_source::name));
  } catch (const css::uno::Exception&) {
    // The next merge replaces a registration left behind.
  }
}

QString MergeDataSource::scratchFile(const QString& name) const { return folder_.filePath(name); }

MergeRecords readMergeRecords(const Reference<css::uno::XComponentContext>& context) {
  const Reference<css::sdbc::XRowSet> rows(
      context->getServiceManager()->createInstanceWithContext("com.sun.star.sdb.RowSet", context), UNO_QUERY_THROW);
  const Reference<css::beans::XPropertySet> query(rows, UNO_QUERY_THROW);
  query->setPropertyValue("DataSourceName", Any(rtl::OUString::createFromAscii(merge_source::name)));
  query->setPropertyValue("CommandType", Any(css::sdb::CommandType::TABLE));
  query->setPropertyValue("Command", Any(rtl::OUString::createFromAscii(merge_source::table)));
  // The row set keeps the connection to the source: it goes when done,
  // also on an error.
  struct Disposer {
    Reference<css::lang::XComponent> component;
    ~Disposer() {
      try {
        if (component.is()) component->dispose();
      } catch (const css::uno::Exception&) {
      }
    }
  } disposer{Reference<css::lang::XComponent>(rows, UNO_QUERY)};
  rows->execute();

  MergeRecords records;
  const Reference<css::container::XIndexAccess> columns(
      Reference<css::sdbcx::XColumnsSupplier>(rows, UNO_QUERY_THROW)->getColumns(), UNO_QUERY_THROW);
  for (sal_Int32 i = 0; i < columns->getCount(); ++i) {
    rtl::OUString name;
    Reference<css::beans::XPropertySet>(columns->getByIndex(i), UNO_QUERY_THROW)->getPropertyValue("Name") >>= name;
    records.columns << toQ(name);
  }
  const Reference<css::sdbc::XResultSet> cursor(rows, UNO_QUERY_THROW);
  const Reference<css::sdbc::XRow> row(rows, UNO_QUERY_THROW);
  while (cursor->next()) {
    QStringList values;
    for (qsizetype i = 0; i < records.columns.size(); ++i) values << toQ(row->getString(sal_Int32(i + 1)));
    records.rows.push_back(values);
  }
  return records;
}

}  // namespace velmora::office
