// Merge fields and user fields of a document.
//
// A merge field is a database field of Writer. Its field master names the
// data source, table and column; until a merge links the document to its
// data file the masters name the source of merge_source.h, and the field
// shows "<Column>". Saved as DOCX or DOC it becomes Word's MERGEFIELD.
#include "platform/office/uno/merge_source.h"
#include "platform/office/uno/uno_document.h"
#include "platform/office/uno/uno_session.h"
#include "platform/office/uno/uno_values.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XDependentTextField.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XRefreshable.hpp>

namespace velmora::office {

namespace {

const char* const databaseFieldService = "com.sun.star.text.TextField.Database";
// Masters are made by one name and report another (the services they
// support are spelt in lower case).
const char* const databaseMasterKind = "com.sun.star.text.fieldmaster.Database";
const char* const userMasterKind = "com.sun.star.text.fieldmaster.User";
const char* const userMasterService = "com.sun.star.text.FieldMaster.User";

QString stringProperty(const Reference<css::beans::XPropertySet>& object, const char* name) {
  rtl::OUString value;
  object->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= value;
  return toQ(value);
}

// Calls visit with the master of every field master of the service; stops
// when visit answers true.
void forEachMaster(const Reference<css::frame::XModel>& model, const char* service,
                   const std::function<bool(const Reference<css::beans::XPropertySet>&)>& visit) {
  const Reference<css::container::XNameAccess> masters =
      Reference<css::text::XTextFieldsSupplier>(model, UNO_QUERY_THROW)->getTextFieldMasters();
  const css::uno::Sequence<rtl::OUString> names = masters->getElementNames();
  for (const rtl::OUString& name : names) {
    const Reference<css::lang::XServiceInfo> info(masters->getByName(name), UNO_QUERY);
    if (!info.is() || !info->supportsService(rtl::OUString::createFromAscii(service))) continue;
    if (visit(Reference<css::beans::XPropertySet>(info, UNO_QUERY_THROW))) return;
  }
}

// Calls visit with every merge field of every story and its master.
void forEachMergeField(const Reference<css::frame::XModel>& model,
                       const std::function<void(const Reference<css::beans::XPropertySet>&,
                                                const Reference<css::beans::XPropertySet>&)>& visit) {
  const Reference<css::container::XEnumeration> fields =
      Reference<css::text::XTextFieldsSupplier>(model, UNO_QUERY_THROW)->getTextFields()->createEnumeration();
  while (fields->hasMoreElements()) {
    const Reference<css::lang::XServiceInfo> field(fields->nextElement(), UNO_QUERY);
    if (!field.is() || !field->supportsService(rtl::OUString::createFromAscii(databaseFieldService))) continue;
    const Reference<css::text::XDependentTextField> dependent(field, UNO_QUERY_THROW);
    visit(Reference<css::beans::XPropertySet>(field, UNO_QUERY_THROW), dependent->getTextFieldMaster());
  }
}

Reference<css::beans::XPropertySet> userMaster(const Reference<css::frame::XModel>& model, const QString& name) {
  Reference<css::beans::XPropertySet> found;
  forEachMaster(model, userMasterKind, [&](const Reference<css::beans::XPropertySet>& master) {
    if (stringProperty(master, "Name") != name) return false;
    found = master;
    return true;
  });
  return found;
}

}  // namespace

void UnoDocument::insertMergeField(const QString& name) {
  const QString what = QStringLiteral("Das Seriendruckfeld \"%1\" kann nicht eingefügt werden").arg(name);
  checkOpen(what);
  if (name.trimmed().isEmpty())
    throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": es hat keinen Namen."));
  session_->call(what, [&] {
    Reference<css::beans::XPropertySet> master;
    forEachMaster(model_, databaseMasterKind, [&](const Reference<css::beans::XPropertySet>& m) {
      if (stringProperty(m, "DataColumnName") != name ||
          stringProperty(m, "DataBaseName") != QLatin1String(merge_source::name) ||
          stringProperty(m, "DataTableName") != QLatin1String(merge_source::table)) {
        return false;
      }
      master = m;
      return true;
    });
    const Reference<css::lang::XMultiServiceFactory> factory(model_, UNO_QUERY_THROW);
    if (!master.is()) {
      master.set(factory->createInstance("com.sun.star.text.FieldMaster.Database"), UNO_QUERY_THROW);
      master->setPropertyValue("DataBaseName", Any(rtl::OUString::createFromAscii(merge_source::name)));
      master->setPropertyValue("DataTableName", Any(rtl::OUString::createFromAscii(merge_source::table)));
      master->setPropertyValue("DataColumnName", Any(toOU(name)));
    }
    const Reference<css::text::XDependentTextField> field(
        factory->createInstance(rtl::OUString::createFromAscii(databaseFieldService)), UNO_QUERY_THROW);
    field->attachTextFieldMaster(master);
    const Reference<css::beans::XPropertySet> shown(field, UNO_QUERY_THROW);
    shown->setPropertyValue("Content", Any(toOU(QLatin1Char('<') + name + QLatin1Char('>'))));
    insertAtSelection(Reference<css::text::XTextContent>(field.get()));
  });
}

std::function<void()> UnoDocument::linkMergeFieldsToMergeSource() {
  // Fields read from a Word file name a source of the file's own (or none).
  struct Linked {
    Reference<css::beans::XPropertySet> master;
    Any source, table;
  };
  std::vector<Linked> changed;
  const Any source(rtl::OUString::createFromAscii(merge_source::name));
  const Any table(rtl::OUString::createFromAscii(merge_source::table));
  forEachMergeField(model_, [&](const Reference<css::beans::XPropertySet>&,
                                const Reference<css::beans::XPropertySet>& master) {
    if (stringProperty(master, "DataBaseName") == QLatin1String(merge_source::name) &&
        stringProperty(master, "DataTableName") == QLatin1String(merge_source::table)) {
      return;
    }
    changed.push_back({master, master->getPropertyValue("DataBaseName"), master->getPropertyValue("DataTableName")});
    master->setPropertyValue("DataBaseName", source);
    master->setPropertyValue("DataTableName", table);
  });
  return [changed] {
    for (const Linked& linked : changed) {
      linked.master->setPropertyValue("DataBaseName", linked.source);
      linked.master->setPropertyValue("DataTableName", linked.table);
    }
  };
}

void UnoDocument::showMergeValues(const QHash<QString, QString>& values) {
  const Reference<css::util::XModifiable> modifiable(model_, UNO_QUERY_THROW);
  const bool wasModified = modifiable->isModified();
  forEachMergeField(
      model_, [&](const Reference<css::beans::XPropertySet>& field, const Reference<css::beans::XPropertySet>& master) {
        const auto value = values.constFind(stringProperty(master, "DataColumnName").toLower());
        if (value != values.constEnd()) field->setPropertyValue("Content", Any(toOU(*value)));
      });
  modifiable->setModified(wasModified);
}

int UnoDocument::mergeFieldCount() const {
  const QString what = QStringLiteral("Die Seriendruckfelder können nicht gezählt werden");
  checkOpen(what);
  return session_->call(what, [&] {
    int count = 0;
    forEachMergeField(model_, [&](const auto&, const auto&) { ++count; });
    return count;
  });
}

QStringList UnoDocument::mergeFieldNames() const {
  const QString what = QStringLiteral("Die Seriendruckfelder sind nicht lesbar");
  checkOpen(what);
  return session_->call(what, [&] {
    QStringList names;
    forEachMergeField(
        model_, [&](const Reference<css::beans::XPropertySet>&, const Reference<css::beans::XPropertySet>& master) {
          names << stringProperty(master, "DataColumnName");
        });
    names.removeDuplicates();
    std::sort(names.begin(), names.end());
    return names;
  });
}

void UnoDocument::setUserField(const QString& name, const QString& value) {
  const QString what = QStringLiteral("Das Benutzerfeld \"%1\" kann nicht gesetzt werden").arg(name);
  checkOpen(what);
  if (name.trimmed().isEmpty())
    throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": es hat keinen Namen."));
  session_->call(what, [&] {
    Reference<css::beans::XPropertySet> master = userMaster(model_, name);
    if (!master.is()) {
      master.set(Reference<css::lang::XMultiServiceFactory>(model_, UNO_QUERY_THROW)
                     ->createInstance(rtl::OUString::createFromAscii(userMasterService)),
                 UNO_QUERY_THROW);
      master->setPropertyValue("Name", Any(toOU(name)));
    }
    master->setPropertyValue("IsExpression", Any(false));
    master->setPropertyValue("Content", Any(toOU(value)));
    const Reference<css::util::XRefreshable> fields(
        Reference<css::text::XTextFieldsSupplier>(model_, UNO_QUERY_THROW)->getTextFields(), UNO_QUERY);
    if (fields.is()) fields->refresh();
  });
}

QString UnoDocument::userField(const QString& name) const {
  const QString what = QStringLiteral("Das Benutzerfeld \"%1\" ist nicht lesbar").arg(name);
  checkOpen(what);
  return session_->call(what, [&] {
    const Reference<css::beans::XPropertySet> master = userMaster(model_, name);
    return master.is() ? stringProperty(master, "Content") : QString();
  });
}

QStringList UnoDocument::userFieldNames() const {
  const QString what = QStringLiteral("Die Benutzerfelder sind nicht lesbar");
  checkOpen(what);
  return session_->call(what, [&] {
    QStringList names;
    forEachMaster(model_, userMasterKind, [&](const Reference<css::beans::XPropertySet>& master) {
      names << stringProperty(master, "Name");
      return false;
    });
    std::sort(names.begin(), names.end());
    return names;
  });
}

void UnoDocument::insertUserField(const QString& name) {
  const QString what = QStringLiteral("Das Benutzerfeld \"%1\" kann nicht eingefügt werden").arg(name);
  checkOpen(what);
  session_->call(what, [&] {
    const Reference<css::beans::XPropertySet> master = userMaster(model_, name);
    if (!master.is()) throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": es ist nicht gesetzt."));
    const Reference<css::text::XDependentTextField> field(
        Reference<css::lang::XMultiServiceFactory>(model_, UNO_QUERY_THROW)
            ->createInstance("com.sun.star.text.TextField.User"),
        UNO_QUERY_THROW);
    field->attachTextFieldMaster(master);
    insertAtSelection(Reference<css::text::XTextContent>(field.get()));
  });
}

}  // namespace velmora::office
