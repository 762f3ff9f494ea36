#include "scripting/helpers/vm_libraries.h"

#include "platform/script/script_error.h"
#include "platform/script/stdlib/string_list.h"
#include "platform/ui/input_box.h"
#include "scripting/helpers/vm_strings.h"

namespace velmora::scripting {

namespace {

using script::Args;
using script::CallContext;
using script::Value;

// The elements of a variant array from index 0 to its high bound, as text.
QStringList arrayTexts(const Value& values) {
  const Value& v = values.isRef() ? *values.refTarget() : values;
  if (!v.isArray())
    throw script::ScriptError(QStringLiteral("EVariantError"), QStringLiteral("Ungültiges Variant-Array"));
  const script::ArrayData& data = v.rawArray();
  QStringList texts;
  const int high = data.low + int(data.items.size()) - 1;
  for (int i = 0; i <= high; ++i) {
    const int at = i - data.low;
    texts << (at >= 0 && at < int(data.items.size()) ? data.items[std::size_t(at)].toString() : QString());
  }
  return texts;
}

void appendTo(QObject* list, const QStringList& texts) {
  script::stdlib::StringsAccess& strings = script::stdlib::stringsOf(list);
  for (const QString& text : texts) strings.insert(strings.count(), text);
}

}  // namespace

std::shared_ptr<const script::Library> vmStringsLibrary() {
  static const std::shared_ptr<const script::Library> library = [] {
    auto lib = std::make_shared<script::Library>();
    lib->addFunction(QStringLiteral("Empty"), 1, 1,
                     [](CallContext&, QObject*, Args a) { return Value(Empty(a[0].toString())); });
    lib->addFunction(QStringLiteral("GetVelmoraAnrede"), 1, 1,
                     [](CallContext&, QObject*, Args a) { return Value(GetVelmoraAnrede(a[0].toString())); });
    lib->addFunction(QStringLiteral("GetNormDate"), 1, 1,
                     [](CallContext&, QObject*, Args a) { return Value(GetNormDate(a[0].toString())); });
    return lib;
  }();
  return library;
}

std::shared_ptr<script::Library> vmFunctionsLibrary(ExitAppHandler exitApp) {
  auto lib = std::make_shared<script::Library>(QStringLiteral("vmFunctions"));
  lib->addFunction(QStringLiteral("ExitApp"), 0, 0, [exitApp](CallContext& ctx, QObject*, Args) -> Value {
    if (exitApp) exitApp();
    ctx.halt();
  });
  lib->addFunction(QStringLiteral("ConvStr"), 2, 2, [](CallContext&, QObject*, Args a) {
    appendTo(a[0].toObject(), arrayTexts(a[1]));
    return Value();
  });
  lib->addFunction(QStringLiteral("GetConvStr"), 1, 1, [](CallContext& ctx, QObject*, Args a) {
    auto* list = new script::stdlib::StringList;
    ctx.adopt(list);
    appendTo(list, arrayTexts(a[0]));
    return Value(list);
  });
  lib->addFunction(QStringLiteral("getid"), 1, 1,
                   [](CallContext&, QObject*, Args a) { return Value(getid(a[0].toString())); });
  lib->addFunction(QStringLiteral("ConvToVar"), 1, 1, [](CallContext&, QObject*, Args a) {
    // One element more than the list has lines: the last stays empty.
    const QStringList lines = script::stdlib::stringsOf(a[0].toObject()).lines();
    std::vector<Value> items;
    for (const QString& line : lines) items.emplace_back(line);
    items.emplace_back();
    return Value::array(std::move(items));
  });
  lib->addFunction(QStringLiteral("xInputBox"), 3, 3, [](CallContext&, QObject*, Args a) {
    return Value(ui::inputBox(a[0].toString(), a[1].toString(), a[2].toString()));
  });
  return lib;
}

}  // namespace velmora::scripting
