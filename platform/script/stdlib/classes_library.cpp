#include "platform/script/stdlib/classes_library.h"

#include "platform/script/builtin_classes.h"
#include "platform/script/script_error.h"
#include "platform/script/stdlib/string_list.h"
#include "platform/script/stdlib/text_files.h"

namespace velmora::script::stdlib {

namespace {

using S = StringsAccess;

S& lines(QObject* self) { return stringsOf(self); }
int indexArg(Args a, std::size_t i) { return int(a[i].toInt()); }

// The index of the first line equal to the text (case as the list says).
int indexOf(const S& s, const QString& text) {
  const Qt::CaseSensitivity cs = s.caseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int i = 0; i < s.count(); ++i)
    if (s.get(i).compare(text, cs) == 0) return i;
  return -1;
}

int indexOfName(const S& s, const QString& name) {
  for (int i = 0; i < s.count(); ++i) {
    const QString line = s.get(i);
    const qsizetype eq = line.indexOf(s.nameValueSeparator);
    if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QString valueOfLine(const S& s, const QString& line) {
  const qsizetype eq = line.indexOf(s.nameValueSeparator);
  return eq < 0 ? QString() : line.mid(eq + 1);
}

int addLine(S& s, const QString& text) {
  if (auto* list = dynamic_cast<StringList*>(&s)) return list->add(text);
  return s.insert(s.count(), text);
}

StringList& list(QObject* self) { return script::self<StringList>(self); }

void defineStrings(ClassDef& c) {
  c.method(QStringLiteral("Add"), 1,
           [](CallContext&, QObject* o, Args a) { return Value(addLine(lines(o), a[0].toString())); });
  c.method(QStringLiteral("Append"), 1, [](CallContext&, QObject* o, Args a) {
    addLine(lines(o), a[0].toString());
    return Value();
  });
  c.method(QStringLiteral("AddObject"), 2, [](CallContext&, QObject* o, Args a) {
    S& s = lines(o);
    const int at = addLine(s, a[0].toString());
    s.setObjectAt(at, a[1].toObject());
    return Value(at);
  });
  c.method(QStringLiteral("Insert"), 2, [](CallContext&, QObject* o, Args a) {
    lines(o).insert(indexArg(a, 0), a[1].toString());
    return Value();
  });
  c.method(QStringLiteral("Delete"), 1, [](CallContext&, QObject* o, Args a) {
    lines(o).remove(indexArg(a, 0));
    return Value();
  });
  c.method(QStringLiteral("Clear"), 0, [](CallContext&, QObject* o, Args) {
    lines(o).clear();
    return Value();
  });
  c.method(QStringLiteral("IndexOf"), 1,
           [](CallContext&, QObject* o, Args a) { return Value(indexOf(lines(o), a[0].toString())); });
  c.method(QStringLiteral("IndexOfName"), 1,
           [](CallContext&, QObject* o, Args a) { return Value(indexOfName(lines(o), a[0].toString())); });
  c.method(QStringLiteral("Exchange"), 2, [](CallContext&, QObject* o, Args a) {
    S& s = lines(o);
    const int i = indexArg(a, 0), j = indexArg(a, 1);
    const QString first = s.get(i), second = s.get(j);
    QObject* firstObject = s.objectAt(i);
    QObject* secondObject = s.objectAt(j);
    s.set(i, second);
    s.set(j, first);
    s.setObjectAt(i, secondObject);
    s.setObjectAt(j, firstObject);
    return Value();
  });
  c.method(QStringLiteral("Move"), 2, [](CallContext&, QObject* o, Args a) {
    S& s = lines(o);
    const int from = indexArg(a, 0), to = indexArg(a, 1);
    const QString text = s.get(from);
    QObject* object = s.objectAt(from);
    s.remove(from);
    s.insert(to, text);
    s.setObjectAt(to, object);
    return Value();
  });
  c.method(QStringLiteral("AddStrings"), 1, [](CallContext&, QObject* o, Args a) {
    S& target = lines(o);
    const QStringList source = stringsOf(a[0].toObject()).lines();
    for (const QString& line : source) addLine(target, line);
    return Value();
  });
  c.method(QStringLiteral("Assign"), 1, [](CallContext&, QObject* o, Args a) {
    lines(o).setLines(stringsOf(a[0].toObject()).lines());
    return Value();
  });
  c.method(QStringLiteral("Equals"), 1, [](CallContext&, QObject* o, Args a) {
    return Value(lines(o).lines() == stringsOf(a[0].toObject()).lines());
  });
  c.method(QStringLiteral("BeginUpdate"), 0, [](CallContext&, QObject*, Args) { return Value(); });
  c.method(QStringLiteral("EndUpdate"), 0, [](CallContext&, QObject*, Args) { return Value(); });
  c.method(QStringLiteral("LoadFromFile"), 1, [](CallContext&, QObject* o, Args a) {
    setLinesText(lines(o), readTextFile(a[0].toString()));
    return Value();
  });
  c.method(QStringLiteral("SaveToFile"), 1, [](CallContext&, QObject* o, Args a) {
    writeTextFile(a[0].toString(), linesText(lines(o)));
    return Value();
  });
  c.property(QStringLiteral("Count"), [](CallContext&, QObject* o, Args) { return Value(lines(o).count()); });
  c.indexedProperty(
      QStringLiteral("Strings"), 1,
      [](CallContext&, QObject* o, Args i) { return Value(lines(o).get(indexArg(i, 0))); },
      [](CallContext&, QObject* o, Args i, const Value& v) { lines(o).set(indexArg(i, 0), v.toString()); }, true);
  c.indexedProperty(
      QStringLiteral("Objects"), 1,
      [](CallContext&, QObject* o, Args i) { return Value(lines(o).objectAt(indexArg(i, 0))); },
      [](CallContext&, QObject* o, Args i, const Value& v) { lines(o).setObjectAt(indexArg(i, 0), v.toObject()); });
  c.indexedProperty(QStringLiteral("Names"), 1, [](CallContext&, QObject* o, Args i) {
    const S& s = lines(o);
    const QString line = s.get(indexArg(i, 0));
    const qsizetype eq = line.indexOf(s.nameValueSeparator);
    return Value(eq < 0 ? QString() : line.left(eq));
  });
  c.indexedProperty(
      QStringLiteral("Values"), 1,
      [](CallContext&, QObject* o, Args i) {
        const S& s = lines(o);
        const int at = indexOfName(s, i[0].toString());
        return Value(at < 0 ? QString() : valueOfLine(s, s.get(at)));
      },
      [](CallContext&, QObject* o, Args i, const Value& v) {
        S& s = lines(o);
        const QString name = i[0].toString();
        const int at = indexOfName(s, name);
        const QString value = v.toString();
        // An empty value removes the line.
        if (value.isEmpty()) {
          if (at >= 0) s.remove(at);
          return;
        }
        const QString line = name + s.nameValueSeparator + value;
        if (at >= 0)
          s.set(at, line);
        else
          addLine(s, line);
      });
  c.indexedProperty(
      QStringLiteral("ValueFromIndex"), 1,
      [](CallContext&, QObject* o, Args i) {
        const S& s = lines(o);
        return Value(valueOfLine(s, s.get(indexArg(i, 0))));
      },
      [](CallContext&, QObject* o, Args i, const Value& v) {
        S& s = lines(o);
        const int at = indexArg(i, 0);
        const QString line = s.get(at);
        const qsizetype eq = line.indexOf(s.nameValueSeparator);
        s.set(at, (eq < 0 ? QString() : line.left(eq)) + s.nameValueSeparator + v.toString());
      });
  c.property(
      QStringLiteral("Text"), [](CallContext&, QObject* o, Args) { return Value(linesText(lines(o))); },
      [](CallContext&, QObject* o, Args, const Value& v) { setLinesText(lines(o), v.toString()); });
  c.property(
      QStringLiteral("CommaText"),
      [](CallContext&, QObject* o, Args) { return Value(delimitedText(lines(o), u',', u'"', false)); },
      [](CallContext&, QObject* o, Args, const Value& v) {
        setDelimitedText(lines(o), v.toString(), u',', u'"', false);
      });
  c.property(
      QStringLiteral("DelimitedText"),
      [](CallContext&, QObject* o, Args) {
        const S& s = lines(o);
        return Value(delimitedText(s, s.delimiter, s.quoteChar, s.strictDelimiter));
      },
      [](CallContext&, QObject* o, Args, const Value& v) {
        S& s = lines(o);
        setDelimitedText(s, v.toString(), s.delimiter, s.quoteChar, s.strictDelimiter);
      });
  const auto charSetting = [](QChar S::*member) {
    return std::pair<PropertyGetter, PropertySetter>(
        [member](CallContext&, QObject* o, Args) { return Value(QString(lines(o).*member)); },
        [member](CallContext&, QObject* o, Args, const Value& v) {
          const QString text = v.toString();
          if (text.size() != 1) throw ScriptError(QStringLiteral("Ein einzelnes Zeichen wird erwartet"));
          lines(o).*member = text[0];
        });
  };
  for (const auto& [name, member] : {std::pair{"Delimiter", &S::delimiter}, std::pair{"QuoteChar", &S::quoteChar},
                                     std::pair{"NameValueSeparator", &S::nameValueSeparator}}) {
    auto [get, set] = charSetting(member);
    c.property(QString::fromLatin1(name), get, set);
  }
  c.property(
      QStringLiteral("StrictDelimiter"), [](CallContext&, QObject* o, Args) { return Value(lines(o).strictDelimiter); },
      [](CallContext&, QObject* o, Args, const Value& v) { lines(o).strictDelimiter = v.toBool(); });
}

void defineStringList(ClassDef& c) {
  c.factory([](QObject* owner) { return new StringList(owner); });
  c.property(
      QStringLiteral("Sorted"), [](CallContext&, QObject* o, Args) { return Value(list(o).sorted()); },
      [](CallContext&, QObject* o, Args, const Value& v) { list(o).setSorted(v.toBool()); });
  c.property(
      QStringLiteral("Duplicates"), [](CallContext&, QObject* o, Args) { return Value(list(o).duplicates()); },
      [](CallContext&, QObject* o, Args, const Value& v) { list(o).setDuplicates(int(v.toInt())); });
  c.property(
      QStringLiteral("CaseSensitive"), [](CallContext&, QObject* o, Args) { return Value(list(o).caseSensitive()); },
      [](CallContext&, QObject* o, Args, const Value& v) { list(o).setCaseSensitive(v.toBool()); });
  c.method(QStringLiteral("Sort"), 0, [](CallContext&, QObject* o, Args) {
    list(o).sort();
    return Value();
  });
  c.method(
      QStringLiteral("Find"), 2, 2,
      [](CallContext&, QObject* o, Args a) {
        int at = 0;
        const bool found = list(o).find(a[0].toString(), &at);
        a[1] = Value(at);
        return Value(found);
      },
      2);
}

}  // namespace

const ClassDef& stringsClass() {
  static ClassDef& c = []() -> ClassDef& {
    defineBuiltinClasses();
    ClassDef& strings = defineClass<BoundStrings>(QStringLiteral("TStrings"), findClass(QStringLiteral("TPersistent")));
    defineStrings(strings);
    return strings;
  }();
  return c;
}

const ClassDef& stringListClass() {
  static ClassDef& c = []() -> ClassDef& {
    ClassDef& list = defineClass<StringList>(QStringLiteral("TStringList"), &stringsClass());
    defineStringList(list);
    return list;
  }();
  return c;
}

std::shared_ptr<const Library> classesLibrary() {
  static const std::shared_ptr<const Library> library = [] {
    auto lib = std::make_shared<Library>(QStringLiteral("Classes"));
    lib->addClass(stringsClass());
    lib->addClass(stringListClass());
    lib->addEnumeration(QStringLiteral("TDuplicates"), {{"dupIgnore", 0}, {"dupAccept", 1}, {"dupError", 2}});
    return lib;
  }();
  return library;
}

}  // namespace velmora::script::stdlib
