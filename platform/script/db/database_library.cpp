#include "platform/script/db/database_library.h"

#include "platform/dataset/widgets/data_source.h"
#include "platform/datetime/delphi_datetime.h"
#include "platform/db/database_error.h"
#include "platform/db/transaction.h"
#include "platform/script/builtin_classes.h"
#include "platform/script/db/script_query.h"
#include "platform/script/script_error.h"

#include <QDateTime>

#include <stdexcept>

namespace velmora::script::db {

namespace {

using velmora::dataset::Dataset;
using velmora::dataset::DatasetState;
using velmora::dataset::Field;
using DbValue = velmora::db::Value;

TransactionProvider& defaultProvider() {
  static TransactionProvider provider;
  return provider;
}

// Runs a database operation; its errors reach the script as EDatabaseError.
template <typename F>
auto guarded(F f) -> decltype(f()) {
  try {
    return f();
  } catch (const velmora::db::DatabaseError& e) {
    throw ScriptError(QStringLiteral("EDatabaseError"), e.message());
  }
}

Dataset& dataset(QObject* o) { return script::self<Dataset>(o); }
ScriptQuery& query(QObject* o) { return script::self<ScriptQuery>(o); }
Field& field(QObject* o) { return script::self<ScriptField>(o).field(); }

Value fieldObject(Dataset& ds, Field& f) { return Value(static_cast<QObject*>(scriptField(ds, f))); }

// Dataset methods without arguments or result.
void action(ClassDef& c, const char* name, void (Dataset::*run)()) {
  c.method(QString::fromLatin1(name), 0, [run](CallContext&, QObject* o, Args) {
    guarded([&] { (dataset(o).*run)(); });
    return Value();
  });
}

QStringList fieldNames(const QString& text) {
  QStringList names;
  for (const QString& n : text.split(u';', Qt::SkipEmptyParts)) names.append(n.trimmed());
  return names;
}

QList<DbValue> keyValues(const Value& v, qsizetype count) {
  const Value& a = v.isRef() ? *v.refTarget() : v;
  QList<DbValue> out;
  if (a.isArray() && count != 1) {
    for (const Value& item : a.rawArray().items) out.append(toDatabase(item));
  } else {
    out.append(toDatabase(a));
  }
  return out;
}

unsigned locateOptions(const Value& v) {
  const Value& a = v.isRef() ? *v.refTarget() : v;
  if (!a.isArray()) return unsigned(a.toInt());
  unsigned bits = 0;
  for (const Value& item : a.rawArray().items) bits |= 1u << unsigned(item.toInt());
  return bits;
}

void defineDataSet(ClassDef& c) {
  c.method(QStringLiteral("Open"), 0, [](CallContext&, QObject* o, Args) {
    guarded([&] {
      if (auto* q = qobject_cast<ScriptQuery*>(o))
        q->openQuery();
      else
        dataset(o).Open();
    });
    return Value();
  });
  action(c, "Close", &Dataset::Close);
  action(c, "First", &Dataset::First);
  action(c, "Next", &Dataset::Next);
  action(c, "Prior", &Dataset::Prior);
  action(c, "Last", &Dataset::Last);
  action(c, "Edit", &Dataset::Edit);
  action(c, "Insert", &Dataset::Insert);
  action(c, "Append", &Dataset::Append);
  action(c, "Post", &Dataset::Post);
  action(c, "Cancel", &Dataset::Cancel);
  action(c, "Delete", &Dataset::Delete);
  action(c, "Refresh", &Dataset::Refresh);
  action(c, "DisableControls", &Dataset::DisableControls);
  action(c, "EnableControls", &Dataset::EnableControls);
  c.property(
      QStringLiteral("Active"), [](CallContext&, QObject* o, Args) { return Value(dataset(o).Active()); },
      [](CallContext&, QObject* o, Args, const Value& v) {
        guarded([&] {
          if (!v.toBool())
            dataset(o).Close();
          else if (auto* q = qobject_cast<ScriptQuery*>(o))
            q->openQuery();
          else
            dataset(o).Open();
        });
      });
  c.property(QStringLiteral("Eof"), [](CallContext&, QObject* o, Args) { return Value(dataset(o).Eof()); });
  c.property(QStringLiteral("Bof"), [](CallContext&, QObject* o, Args) { return Value(dataset(o).Bof()); });
  c.property(QStringLiteral("IsEmpty"), [](CallContext&, QObject* o, Args) { return Value(dataset(o).IsEmpty()); });
  c.property(QStringLiteral("RecordCount"), [](CallContext&, QObject* o, Args) {
    return Value(guarded([&] { return std::int64_t(dataset(o).CountAll()); }));
  });
  c.property(QStringLiteral("RecNo"), [](CallContext&, QObject* o, Args) { return Value(dataset(o).RecNo()); });
  c.property(QStringLiteral("State"), [](CallContext&, QObject* o, Args) { return Value(int(dataset(o).State())); });
  c.property(QStringLiteral("Modified"), [](CallContext&, QObject* o, Args) { return Value(dataset(o).Modified()); });
  c.property(QStringLiteral("FieldCount"),
             [](CallContext&, QObject* o, Args) { return Value(dataset(o).fieldCount()); });
  c.method(QStringLiteral("FieldByName"), 1, [](CallContext&, QObject* o, Args a) {
    Dataset& ds = dataset(o);
    return guarded([&] { return fieldObject(ds, ds.fieldByName(a[0].toString())); });
  });
  c.method(QStringLiteral("FindField"), 1, [](CallContext&, QObject* o, Args a) {
    Dataset& ds = dataset(o);
    Field* f = ds.findField(a[0].toString());
    return f ? fieldObject(ds, *f) : Value::nil();
  });
  c.indexedProperty(QStringLiteral("Fields"), 1, [](CallContext&, QObject* o, Args i) {
    Dataset& ds = dataset(o);
    const std::int64_t index = i[0].toInt();
    if (index < 0 || index >= ds.fieldCount())
      throw ScriptError(QStringLiteral("EListError"),
                        QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
    return fieldObject(ds, ds.field(int(index)));
  });
  c.indexedProperty(
      QStringLiteral("FieldValues"), 1,
      [](CallContext&, QObject* o, Args i) {
        return guarded([&] { return toScript(dataset(o).fieldByName(i[0].toString()).value()); });
      },
      [](CallContext&, QObject* o, Args i, const Value& v) {
        guarded([&] { dataset(o).fieldByName(i[0].toString()).setValue(toDatabase(v)); });
      },
      true);
  c.method(QStringLiteral("Locate"), 2, 3, [](CallContext&, QObject* o, Args a) {
    const QStringList names = fieldNames(a[0].toString());
    const unsigned options = a.size() > 2 ? locateOptions(a[2]) : 0;
    return Value(guarded([&] { return dataset(o).Locate(names, keyValues(a[1], names.size()), options); }));
  });
  c.method(QStringLiteral("Lookup"), 3, [](CallContext&, QObject* o, Args a) {
    const QStringList names = fieldNames(a[0].toString());
    return guarded([&] { return toScript(dataset(o).Lookup(names, keyValues(a[1], names.size()), a[2].toString())); });
  });
}

void defineQuery(ClassDef& c) {
  c.factory([](QObject* owner) -> QObject* {
    velmora::db::Transaction* t = defaultProvider() ? defaultProvider()() : nullptr;
    return new ScriptQuery(t, owner);
  });
  c.property(QStringLiteral("SQL"),
             [](CallContext&, QObject* o, Args) { return Value(static_cast<QObject*>(query(o).sqlLines())); });
  c.method(QStringLiteral("ExecSQL"), 0, [](CallContext&, QObject* o, Args) {
    guarded([&] { query(o).execQuery(); });
    return Value();
  });
  c.property(QStringLiteral("RowsAffected"),
             [](CallContext&, QObject* o, Args) { return Value(query(o).rowsAffected()); });
  c.method(QStringLiteral("ParamByName"), 1, [](CallContext&, QObject* o, Args a) {
    ScriptQuery& q = query(o);
    const QString name = a[0].toString();
    for (ScriptParam* p : q.findChildren<ScriptParam*>(QString(), Qt::FindDirectChildrenOnly))
      if (p->name().compare(name, Qt::CaseInsensitive) == 0) return Value(static_cast<QObject*>(p));
    auto* p = new ScriptParam(q, name);
    p->setObjectName(QStringLiteral("velmoraParam"));
    return Value(static_cast<QObject*>(p));
  });
  c.property(
      QStringLiteral("Database"), [](CallContext&, QObject* o, Args) { return Value(query(o).database.data()); },
      [](CallContext&, QObject* o, Args, const Value& v) {
        auto* database = qobject_cast<ScriptDatabase*>(v.toObject());
        if (!database && v.toObject()) throw ScriptError(QStringLiteral("Ein TDatabase-Objekt wird erwartet"));
        ScriptQuery& q = query(o);
        q.database = database;
        q.setTransaction(database ? database->transaction() : nullptr);
      });
}

// Field and parameter values: Value, AsString, AsInteger, ...
template <typename Get, typename Set>
void valueProperties(ClassDef& c, Get get, Set set) {
  c.property(
      QStringLiteral("Value"), [get](CallContext&, QObject* o, Args) { return toScript(get(o)); },
      [set](CallContext&, QObject* o, Args, const Value& v) { set(o, toDatabase(v)); });
  c.property(
      QStringLiteral("AsString"), [get](CallContext&, QObject* o, Args) { return Value(toScript(get(o)).toString()); },
      [set](CallContext&, QObject* o, Args, const Value& v) { set(o, DbValue(v.toString())); });
  c.property(
      QStringLiteral("AsInteger"),
      [get](CallContext&, QObject* o, Args) {
        const Value v = toScript(get(o));
        return Value(v.isNull() ? 0 : v.toInt());
      },
      [set](CallContext&, QObject* o, Args, const Value& v) { set(o, DbValue(qint64(v.toInt()))); });
  c.property(
      QStringLiteral("AsFloat"),
      [get](CallContext&, QObject* o, Args) {
        const Value v = toScript(get(o));
        return Value(v.isNull() ? 0.0 : v.toDouble());
      },
      [set](CallContext&, QObject* o, Args, const Value& v) { set(o, DbValue(v.toDouble())); });
  c.property(
      QStringLiteral("AsCurrency"),
      [get](CallContext&, QObject* o, Args) {
        const Value v = toScript(get(o));
        return Value(v.isNull() ? 0.0 : v.toDouble());
      },
      [set](CallContext&, QObject* o, Args, const Value& v) { set(o, DbValue(v.toDouble())); });
  c.property(
      QStringLiteral("AsBoolean"),
      [get](CallContext&, QObject* o, Args) {
        const Value v = toScript(get(o));
        return Value(!v.isNull() && v.toBool());
      },
      [set](CallContext&, QObject* o, Args, const Value& v) { set(o, DbValue(v.toBool())); });
  c.property(
      QStringLiteral("AsDateTime"),
      [get](CallContext&, QObject* o, Args) {
        const Value v = toScript(get(o));
        return v.isNull() ? Value::date(0) : Value::date(v.toDouble());
      },
      [set](CallContext&, QObject* o, Args, const Value& v) { set(o, toDatabase(Value::date(v.toDouble()))); });
  c.property(QStringLiteral("IsNull"), [get](CallContext&, QObject* o, Args) { return Value(get(o).isNull()); });
  c.method(QStringLiteral("Clear"), 0, [set](CallContext&, QObject* o, Args) {
    set(o, DbValue());
    return Value();
  });
}

void defineField(ClassDef& c) {
  valueProperties(
      c, [](QObject* o) { return guarded([&] { return field(o).value(); }); },
      [](QObject* o, const DbValue& v) { guarded([&] { field(o).setValue(v); }); });
  c.property(QStringLiteral("FieldName"), [](CallContext&, QObject* o, Args) { return Value(field(o).fieldName()); });
  c.property(QStringLiteral("DisplayText"), [](CallContext&, QObject* o, Args) { return Value(field(o).asString()); });
  c.property(
      QStringLiteral("DisplayLabel"),
      [](CallContext&, QObject* o, Args) {
        const ScriptField& f = script::self<ScriptField>(o);
        return Value(f.displayLabel.isEmpty() ? f.field().fieldName() : f.displayLabel);
      },
      [](CallContext&, QObject* o, Args, const Value& v) { script::self<ScriptField>(o).displayLabel = v.toString(); });
  c.property(QStringLiteral("Size"), [](CallContext&, QObject* o, Args) { return Value(field(o).info().length); });
  c.property(
      QStringLiteral("ReadOnly"), [](CallContext&, QObject* o, Args) { return Value(field(o).readOnly()); },
      [](CallContext&, QObject* o, Args, const Value& v) { field(o).setReadOnly(v.toBool()); });
  c.property(
      QStringLiteral("Required"), [](CallContext&, QObject* o, Args) { return Value(field(o).required()); },
      [](CallContext&, QObject* o, Args, const Value& v) { field(o).setRequired(v.toBool()); });
}

void defineParam(ClassDef& c) {
  valueProperties(
      c,
      [](QObject* o) {
        const ScriptParam& p = script::self<ScriptParam>(o);
        return p.query().paramValue(p.name());
      },
      [](QObject* o, const DbValue& v) {
        const ScriptParam& p = script::self<ScriptParam>(o);
        p.query().setParamValue(p.name(), v);
      });
  c.property(QStringLiteral("Name"),
             [](CallContext&, QObject* o, Args) { return Value(script::self<ScriptParam>(o).name()); });
}

void defineDataSource(ClassDef& c) {
  using velmora::dataset::DataSource;
  c.factory([](QObject* owner) -> QObject* { return new DataSource(nullptr, owner); });
  c.property(
      QStringLiteral("DataSet"),
      [](CallContext&, QObject* o, Args) {
        return Value(static_cast<QObject*>(script::self<DataSource>(o).dataset()));
      },
      [](CallContext&, QObject* o, Args, const Value& v) {
        auto* ds = qobject_cast<Dataset*>(v.toObject());
        if (!ds && v.toObject()) throw ScriptError(QStringLiteral("Ein TDataSet-Objekt wird erwartet"));
        script::self<DataSource>(o).setDataset(ds);
      });
  c.property(
      QStringLiteral("AutoEdit"),
      [](CallContext&, QObject* o, Args) { return Value(script::self<DataSource>(o).autoEdit()); },
      [](CallContext&, QObject* o, Args, const Value& v) { script::self<DataSource>(o).setAutoEdit(v.toBool()); });
}

void defineDatabase(ClassDef& c) {
  const auto transaction = [](QObject* o) -> velmora::db::Transaction& {
    velmora::db::Transaction* t = script::self<ScriptDatabase>(o).transaction();
    if (!t) throw ScriptError(QStringLiteral("EDatabaseError"), QStringLiteral("Die Datenbank hat keine Transaktion"));
    return *t;
  };
  c.property(QStringLiteral("InTransaction"),
             [transaction](CallContext&, QObject* o, Args) { return Value(transaction(o).inTransaction()); });
  c.method(QStringLiteral("Commit"), 0, [transaction](CallContext&, QObject* o, Args) {
    guarded([&] { transaction(o).commitRetaining(); });
    return Value();
  });
  c.method(QStringLiteral("Rollback"), 0, [transaction](CallContext&, QObject* o, Args) {
    guarded([&] { transaction(o).rollbackRetaining(); });
    return Value();
  });
}

}  // namespace

void setDefaultTransaction(TransactionProvider provider) { defaultProvider() = std::move(provider); }

Value toScript(const DbValue& value) {
  switch (value.kind()) {
    case DbValue::Kind::Null: return Value::null();
    case DbValue::Kind::Integer: return Value(std::int64_t(value.toInt64()));
    case DbValue::Kind::Double:
    case DbValue::Kind::Decimal: return Value(value.toDouble());
    case DbValue::Kind::Boolean: return Value(value.toBool());
    case DbValue::Kind::Date:
    case DbValue::Kind::Timestamp: return Value::date(datetime::dateTimeToDelphi(value.toDateTime()));
    case DbValue::Kind::Time: return Value::date(double(value.toTime().msecsSinceStartOfDay()) / 86'400'000.0);
    case DbValue::Kind::String:
    case DbValue::Kind::Bytes: return Value(value.toString());
  }
  return Value::null();
}

DbValue toDatabase(const Value& value) {
  const Value& v = value.isRef() ? *value.refTarget() : value;
  switch (v.kind()) {
    case Value::Kind::Empty:
    case Value::Kind::Null: return DbValue();
    case Value::Kind::Integer: return DbValue(qint64(v.rawInt()));
    case Value::Kind::Float: return DbValue(v.rawDouble());
    case Value::Kind::Boolean: return DbValue(v.rawBool());
    case Value::Kind::Date: try { return DbValue(datetime::delphiToDateTime(v.rawDouble()));
      } catch (const std::runtime_error& e) {
        throw ScriptError::convert(QString::fromUtf8(e.what()));
      }
    case Value::Kind::String: return DbValue(v.rawString());
    default: throw ScriptError::typeCast(v.typeName(), QStringLiteral("Feldwert"));
  }
}

std::shared_ptr<const Library> databaseLibrary() {
  static const std::shared_ptr<const Library> library = [] {
    defineBuiltinClasses();
    const ClassDef* component = findClass(QStringLiteral("TComponent"));
    ClassDef& dataSet = defineClass<Dataset>(QStringLiteral("TDataSet"), component);
    defineDataSet(dataSet);
    defineQuery(defineClass<ScriptQuery>(QStringLiteral("TQuery"), &dataSet));
    defineField(defineClass<ScriptField>(QStringLiteral("TField"), component));
    defineParam(defineClass<ScriptParam>(QStringLiteral("TParam"), findClass(QStringLiteral("TPersistent"))));
    defineDataSource(defineClass<velmora::dataset::DataSource>(QStringLiteral("TDataSource"), component));
    defineDatabase(defineClass<ScriptDatabase>(QStringLiteral("TDatabase"), component));

    auto lib = std::make_shared<Library>(QStringLiteral("DB"));
    lib->addAlias(QStringLiteral("DBTables"));
    for (const char* name : {"TDataSet", "TQuery", "TField", "TParam", "TDataSource", "TDatabase"})
      lib->addClass(*findClass(QString::fromLatin1(name)));
    lib->addEnumeration(QStringLiteral("TDataSetState"),
                        {{"dsInactive", 0}, {"dsBrowse", 1}, {"dsEdit", 2}, {"dsInsert", 3}});
    lib->addEnumeration(QStringLiteral("TLocateOption"), {{"loCaseInsensitive", 0}, {"loPartialKey", 1}});
    return lib;
  }();
  return library;
}

}  // namespace velmora::script::db
