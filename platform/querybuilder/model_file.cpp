#include "platform/querybuilder/model_file.h"

#include "platform/querybuilder/query_error.h"

#include <QFile>

#include <array>
#include <initializer_list>
#include <utility>

#include <pugixml.hpp>

namespace velmora::querybuilder {

namespace {

constexpr std::array<std::pair<FieldType, const char*>, 8> kFieldTypes{{
    {FieldType::String, "string"},
    {FieldType::Memo, "memo"},
    {FieldType::Integer, "integer"},
    {FieldType::Float, "float"},
    {FieldType::Currency, "currency"},
    {FieldType::Date, "date"},
    {FieldType::Time, "time"},
    {FieldType::Timestamp, "timestamp"},
}};

constexpr std::array<std::pair<OperatorKind, const char*>, 14> kOperatorKinds{{
    {OperatorKind::Equal, "equal"},
    {OperatorKind::NotEqual, "not-equal"},
    {OperatorKind::Greater, "greater"},
    {OperatorKind::GreaterOrEqual, "greater-or-equal"},
    {OperatorKind::Less, "less"},
    {OperatorKind::LessOrEqual, "less-or-equal"},
    {OperatorKind::Containing, "containing"},
    {OperatorKind::Contains, "contains"},
    {OperatorKind::StartsWith, "starts-with"},
    {OperatorKind::Like, "like"},
    {OperatorKind::IsNull, "is-null"},
    {OperatorKind::IsNotNull, "is-not-null"},
    {OperatorKind::Between, "between"},
    {OperatorKind::In, "in"},
}};

constexpr std::array<std::pair<LinkKind, const char*>, 3> kLinkKinds{{
    {LinkKind::Inner, "inner"},
    {LinkKind::LeftOuter, "left"},
    {LinkKind::RightOuter, "right"},
}};

// Thrown inside the readers, turned into a ModelFileError at their edge.
struct Damaged {
  QString message;
};

QString text(const pugi::xml_attribute& a) { return QString::fromUtf8(a.value()); }
QString elementName(const pugi::xml_node& n) { return QString::fromUtf8(n.name()); }

[[noreturn]] void damaged(const QString& message) { throw Damaged{message}; }

// Refuses attributes the element may not carry and text inside it.
void checkAttributes(const pugi::xml_node& node, std::initializer_list<const char*> allowed) {
  for (const pugi::xml_attribute& a : node.attributes()) {
    bool known = false;
    for (const char* name : allowed) known = known || std::string_view(a.name()) == name;
    if (!known)
      damaged(QStringLiteral("<%1>: unbekanntes Attribut %2").arg(elementName(node), QString::fromUtf8(a.name())));
  }
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      if (!QString::fromUtf8(child.value()).trimmed().isEmpty())
        damaged(QStringLiteral("<%1>: Text").arg(elementName(node)));
    }
  }
}

QString required(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) damaged(QStringLiteral("<%1>: Attribut %2 fehlt").arg(elementName(node), QLatin1String(name)));
  return text(a);
}

template <class Enum, size_t N>
Enum lookup(const std::array<std::pair<Enum, const char*>, N>& table, const QString& name, const char* what) {
  for (const auto& [value, spelling] : table) {
    if (name == QLatin1String(spelling)) return value;
  }
  damaged(QStringLiteral("unbekannte %1: %2").arg(QLatin1String(what), name));
}

template <class Enum, size_t N>
QString spelling(const std::array<std::pair<Enum, const char*>, N>& table, Enum value) {
  for (const auto& [v, name] : table) {
    if (v == value) return QLatin1String(name);
  }
  return {};
}

std::vector<pugi::xml_node> elements(const pugi::xml_node& parent) {
  std::vector<pugi::xml_node> out;
  for (const pugi::xml_node& child : parent.children()) {
    if (child.type() == pugi::node_element) out.push_back(child);
  }
  return out;
}

pugi::xml_node rootOf(pugi::xml_document& doc, const QByteArray& xml, const char* rootName) {
  const pugi::xml_parse_result parsed =
      doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) damaged(QStringLiteral("kein gültiges XML: %1").arg(QLatin1String(parsed.description())));
  const std::vector<pugi::xml_node> top = elements(doc);
  if (top.size() != 1 || std::string_view(top.front().name()) != rootName) {
    damaged(QStringLiteral("Wurzelelement <%1> erwartet").arg(QLatin1String(rootName)));
  }
  const pugi::xml_node root = top.front();
  checkAttributes(root, {"version"});
  if (required(root, "version") != u"1")
    damaged(QStringLiteral("Version %1 wird nicht unterstützt").arg(text(root.attribute("version"))));
  return root;
}

Field readField(const pugi::xml_node& node) {
  checkAttributes(node, {"name", "label", "group", "type", "values-sql"});
  Field field;
  field.name = required(node, "name");
  field.label = text(node.attribute("label"));
  field.group = text(node.attribute("group"));
  field.type = lookup(kFieldTypes, required(node, "type"), "Feldart");
  field.values.sql = text(node.attribute("values-sql"));
  for (const pugi::xml_node& value : elements(node)) {
    if (elementName(value) != u"value")
      damaged(QStringLiteral("<field>: unbekanntes Element <%1>").arg(elementName(value)));
    checkAttributes(value, {"key", "text"});
    if (!elements(value).empty()) damaged(QStringLiteral("<value> mit Inhalt"));
    field.values.items.append({required(value, "key"), required(value, "text")});
  }
  return field;
}

Table readTable(const pugi::xml_node& node) {
  checkAttributes(node, {"name", "alias", "label"});
  Table table;
  table.name = required(node, "name");
  table.alias = text(node.attribute("alias"));
  table.label = text(node.attribute("label"));
  for (const pugi::xml_node& child : elements(node)) {
    if (elementName(child) != u"field")
      damaged(QStringLiteral("<table>: unbekanntes Element <%1>").arg(elementName(child)));
    table.fields.push_back(readField(child));
  }
  return table;
}

Link readLink(const pugi::xml_node& node) {
  checkAttributes(node, {"from", "to", "kind"});
  if (!elements(node).empty()) damaged(QStringLiteral("<link> mit Inhalt"));
  const QString from = required(node, "from");
  const QString to = required(node, "to");
  const qsizetype fromDot = from.indexOf(u'.');
  const qsizetype toDot = to.indexOf(u'.');
  if (fromDot < 0 || toDot < 0) damaged(QStringLiteral("<link>: TABELLE.FELD erwartet"));
  return {from.left(fromDot), from.mid(fromDot + 1), to.left(toDot), to.mid(toDot + 1),
          lookup(kLinkKinds, required(node, "kind"), "Verknüpfungsart")};
}

template <class Reader>
std::optional<ModelFileError> guarded(Structure& structure, Reader read) {
  Structure work = structure;
  try {
    read(work);
  } catch (const Damaged& d) {
    return ModelFileError{d.message};
  } catch (const QueryError& e) {
    return ModelFileError{e.message()};
  }
  structure = std::move(work);
  return std::nullopt;
}

}  // namespace

std::optional<ModelFileError> readSelectionModel(const QByteArray& xml, Structure& structure) {
  return guarded(structure, [&](Structure& work) {
    pugi::xml_document doc;
    const pugi::xml_node root = rootOf(doc, xml, "selection-model");
    for (const pugi::xml_node& child : elements(root)) {
      const QString name = elementName(child);
      if (name == u"table") {
        work.addTable(readTable(child));
      } else if (name == u"link") {
        work.addLink(readLink(child));
      } else {
        damaged(QStringLiteral("<selection-model>: unbekanntes Element <%1>").arg(name));
      }
    }
  });
}

std::optional<ModelFileError> readOperatorDefinitions(const QByteArray& xml, Structure& structure) {
  return guarded(structure, [&](Structure& work) {
    pugi::xml_document doc;
    const pugi::xml_node root = rootOf(doc, xml, "operators");
    for (const pugi::xml_node& child : elements(root)) {
      if (elementName(child) != u"operator")
        damaged(QStringLiteral("<operators>: unbekanntes Element <%1>").arg(elementName(child)));
      checkAttributes(child, {"name", "caption", "kind"});
      if (!elements(child).empty()) damaged(QStringLiteral("<operator> mit Inhalt"));
      work.addOperator({required(child, "name"), text(child.attribute("caption")),
                        lookup(kOperatorKinds, required(child, "kind"), "Operatorart")});
    }
  });
}

std::optional<ModelFileError> loadModelFiles(const QString& modelPath, const QString& operatorsPath,
                                             Structure& structure) {
  structure.clear();
  const auto readAll = [](const QString& path) -> std::optional<QByteArray> {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
  };
  for (const QString& path : {modelPath, operatorsPath}) {
    const std::optional<QByteArray> bytes = readAll(path);
    if (!bytes) {
      structure.clear();
      return ModelFileError{QStringLiteral("Die Datei %1 kann nicht gelesen werden").arg(path)};
    }
    std::optional<ModelFileError> error =
        path == modelPath ? readSelectionModel(*bytes, structure) : readOperatorDefinitions(*bytes, structure);
    if (error) {
      structure.clear();
      error->message = path + QStringLiteral(": ") + error->message;
      return error;
    }
  }
  return std::nullopt;
}

QString fieldTypeName(FieldType type) { return spelling(kFieldTypes, type); }
QString operatorKindName(OperatorKind kind) { return spelling(kOperatorKinds, kind); }

}  // namespace velmora::querybuilder
