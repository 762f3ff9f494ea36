#include "scripting/objects/desktop_script_objects.h"

#include "core/controls/speed_button.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/script/builtin_classes.h"
#include "platform/script/controls/control_support.h"
#include "platform/script/controls/controls_library.h"
#include "platform/script/controls/script_widgets.h"
#include "platform/script/script_error.h"
#include "platform/script/scripter.h"
#include "platform/script/stdlib/string_list.h"
#include "scripting/objects/object_support.h"
#include "scripting/objects/output_fields.h"
#include "scripting/objects/partner_info.h"
#include "scripting/objects/script_host_access.h"
#include "scripting/objects/t_databases.h"
#include "scripting/objects/t_desktop.h"
#include "scripting/objects/t_forms.h"
#include "scripting/objects/t_globals.h"
#include "scripting/objects/vm_db_checkbox.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QTabWidget>

#include <array>

namespace velmora::scripting {

namespace {

using script::Args;
using script::CallContext;
using script::ClassDef;
using script::Value;

DesktopScriptContext& context() {
  static DesktopScriptContext c;
  return c;
}

// The objects behind the global properties, in the order of kGlobalNames.
constexpr std::array<const char*, 6> kGlobalNames = {"vmGlobals", "vmForms",   "vmDatabase",
                                                     "vmLists",   "vmDesktop", "vmOutPutFields"};

std::array<QPointer<QObject>, 6> programGlobals() {
  const DesktopScriptObjects& o = desktopScriptObjects();
  return {o.globals, o.forms, o.databases, o.lists, o.desktop, o.outputFields};
}

std::array<QPointer<QObject>, 6>& currentGlobals() {
  static std::array<QPointer<QObject>, 6> current = programGlobals();
  return current;
}

template <typename T>
T& as(QObject* o) {
  return script::self<T>(o);
}

// A string list the script owns; nil for nothing.
Value ownedList(CallContext& ctx, const std::optional<QStringList>& lines, const QList<QObject*>& objects = {}) {
  if (!lines) return Value::nil();
  auto* list = new script::stdlib::StringList;
  ctx.adopt(list);
  for (qsizetype i = 0; i < lines->size(); ++i) {
    const int at = list->insert(list->count(), lines->at(i));
    if (i < objects.size()) list->setObjectAt(at, objects.at(i));
  }
  return Value(list);
}

QWidget* controlArg(Args a, std::size_t i) {
  auto* control = qobject_cast<QWidget*>(script::argObject(a, i));
  if (control == nullptr) throw script::ScriptError(QStringLiteral("Ein Steuerelement wird erwartet."));
  return control;
}

desk::Tfrm_kdr1& mainWindowFor(const char* routine) {
  desk::Tfrm_kdr1* window = context().window();
  if (window == nullptr) notAvailable(QLatin1String(routine), QStringLiteral("Das Hauptfenster"));
  return *window;
}

// A tab of the information page control with a panel that fills it.
Value createNewTab(const QString& caption) {
  desk::Tfrm_kdr1& window = mainWindowFor("CreateNewTab");
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("scriptTab%1").arg(window.favinfo->count()));
  window.favinfo->addTab(page, caption);
  auto* panel = new script::controls::ScriptPanel;
  panel->setBevelOuter(script::controls::ScriptPanel::bvNone);
  script::controls::setControlParent(panel, page);
  script::controls::setControlAlign(panel, script::controls::alClient);
  return Value(panel);
}

// A flat button of the quick bar, named "btn" + the caption without blanks.
Value createNewQuickBtn(const QString& caption) {
  desk::Tfrm_kdr1& window = mainWindowFor("CreateNewQuickBtn");
  const QString name = QStringLiteral("btn") + QString(caption).remove(u' ');
  if (window.ToolBar1->findChild<QObject*>(name) != nullptr)
    throw script::ScriptError(QStringLiteral("Eine Komponente mit der Bezeichnung %1 existiert bereits").arg(name));
  auto* button = new core::TbnqSpeedButton(window.ToolBar1);
  button->setObjectName(name);
  button->setCaption(caption);
  button->setFixedSize(57, 49);
  button->setFlat(true);
  button->setTransparent(true);
  button->setGlyphLayout(core::blGlyphTop);
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(7);
  button->setFont(font);
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::white);
  button->setPalette(palette);
  if (context().scripts != nullptr) {
    const QString picture = context().scripts->ScriptFolder() + caption + QStringLiteral(".bmp");
    if (QFileInfo::exists(picture)) button->setGlyph(QPixmap(picture));
  }
  // The tool bar lays its buttons out in a row that ends in a stretch.
  auto* row = qobject_cast<QHBoxLayout*>(window.ToolBar1->layout());
  if (row != nullptr) row->insertWidget(row->count() - 1, button);
  button->show();
  return Value(button);
}

void defineOutputFields(ClassDef& c) {
  c.method(QStringLiteral("GetByTable"), 1, [](CallContext& ctx, QObject* o, Args a) {
    const auto fields = as<TOutPutFields>(o).GetByTable(int(a[0].toInt()));
    if (!fields) return Value::nil();
    QStringList names;
    QList<QObject*> objects;
    for (TOutPutField* f : *fields) {
      names << f->FieldName;
      objects << f;
    }
    return ownedList(ctx, names, objects);
  });
  c.method(QStringLiteral("GetDisPlayNameList"), 0, [](CallContext& ctx, QObject* o, Args) {
    return ownedList(ctx, as<TOutPutFields>(o).GetDisPlayNameList());
  });
  c.property(QStringLiteral("RegTables"),
             [](CallContext& ctx, QObject* o, Args) { return ownedList(ctx, as<TOutPutFields>(o).RegTables()); });
  const auto indexed = [&c](const char* name, auto read) {
    c.indexedProperty(QLatin1String(name), 1, [read](CallContext&, QObject* o, Args i) {
      return Value(read(as<TOutPutFields>(o), int(i[0].toInt())));
    });
  };
  indexed("Fields", [](TOutPutFields& f, int i) { return f.Fields(i); });
  indexed("FieldTable", [](TOutPutFields& f, int i) { return f.FieldTable(i); });
  indexed("FieldDisplayName", [](TOutPutFields& f, int i) { return f.FieldDisplayName(i); });
  indexed("FieldPersonRelated", [](TOutPutFields& f, int i) { return f.FieldPersonRelated(i); });
  indexed("FieldBreak", [](TOutPutFields& f, int i) { return f.FieldBreak(i); });
}

void defineClasses() {
  script::controls::controlClass();
  const ClassDef* persistent = script::findClass(QStringLiteral("TPersistent"));
  script::defineClass<TGlobals>(QStringLiteral("TGlobals"), persistent);
  script::defineClass<TForms>(QStringLiteral("TForms"), persistent);
  script::defineClass<TLists>(QStringLiteral("TLists"), persistent);
  script::defineClass<TPartnerInfo>(QStringLiteral("TPartner"), persistent);
  script::defineClass<TSelectionField>(QStringLiteral("TSelectionField"), persistent).factory([](QObject* owner) {
    return new TSelectionField(owner);
  });
  script::defineClass<TOutPutField>(QStringLiteral("TOutPutField"), persistent).factory([](QObject* owner) {
    return new TOutPutField(owner);
  });
  script::defineClass<TDatabases>(QStringLiteral("TDatabases"), persistent).factory([](QObject* owner) {
    return new TDatabases(context(), owner);
  });
  defineOutputFields(
      script::defineClass<TOutPutFields>(QStringLiteral("TOutPutFields"), persistent).factory([](QObject* owner) {
        return new TOutPutFields(owner);
      }));
  ClassDef& desktop = script::defineClass<TDesktop>(QStringLiteral("TDesktop"), persistent);
  // The contact person belongs to the script.
  desktop.method(QStringLiteral("GetPartnerInfo"), 2, [](CallContext& ctx, QObject* o, Args a) {
    QObject* partner = as<TDesktop>(o).GetPartnerInfo(int(a[0].toInt()), int(a[1].toInt()));
    if (partner != nullptr) ctx.adopt(partner);
    return Value(partner);
  });
  ClassDef& checkbox = script::defineClass<TvmDBCheckbox>(QStringLiteral("TvmDBCheckbox"),
                                                          script::findClass(QStringLiteral("TWinControl")));
  checkbox.factory([](QObject* owner) -> QObject* {
    auto* box = new TvmDBCheckbox;
    script::controls::adoptOwner(box, owner);
    return box;
  });
  checkbox.property(
      QStringLiteral("Caption"), [](CallContext&, QObject* o, Args) { return Value(as<TvmDBCheckbox>(o).text()); },
      [](CallContext&, QObject* o, Args, const Value& v) { as<TvmDBCheckbox>(o).setText(v.toString()); });
}

void addRoutines(script::Library& lib) {
  lib.addFunction(QStringLiteral("CreateNewTab"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return createNewTab(a[0].toString()); });
  lib.addFunction(QStringLiteral("CreateNewQuickBtn"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return createNewQuickBtn(a[0].toString()); });
  lib.addFunction(QStringLiteral("SetAnchorStd"), 1, 1, [](CallContext&, QObject*, Args a) {
    using namespace script::controls;
    setControlAnchors(controlArg(a, 0), akLeft | akTop | akRight | akBottom);
    return Value();
  });
  lib.addFunction(QStringLiteral("SetAnchorRight"), 1, 1, [](CallContext&, QObject*, Args a) {
    using namespace script::controls;
    setControlAnchors(controlArg(a, 0), akTop | akRight);
    return Value();
  });
  lib.addFunction(QStringLiteral("NavWeb"), 2, 2, [](CallContext&, QObject*, Args a) {
    auto* browser = qobject_cast<script::controls::ScriptWebBrowser*>(script::argObject(a, 0));
    if (browser == nullptr) throw script::ScriptError(QStringLiteral("NavWeb: ein TWebBrowser wird erwartet."));
    browser->navigate(a[1].toString());
    return Value();
  });
  lib.addFunction(QStringLiteral("SetDesktopWidth"), 1, 1, [](CallContext&, QObject*, Args a) {
    mainWindowFor("SetDesktopWidth").move_left_panel->setFixedWidth(int(a[0].toInt()));
    return Value();
  });
}

}  // namespace

DesktopScriptObjects& desktopScriptObjects() {
  static DesktopScriptObjects objects = [] {
    DesktopScriptObjects o{};
    o.globals = new TGlobals(context());
    o.forms = new TForms(context());
    o.databases = new TDatabases(context());
    o.lists = new TLists;
    o.desktop = new TDesktop(context());
    o.outputFields = new TOutPutFields;
    return o;
  }();
  return objects;
}

void restoreDesktopScriptObjects() { currentGlobals() = programGlobals(); }

const DesktopScriptContext& desktopScriptContext() { return context(); }

void setDesktopScriptContext(DesktopScriptContext c) { context() = std::move(c); }

std::shared_ptr<const script::Library> scriptObjectsLibrary() {
  static const std::shared_ptr<const script::Library> library = [] {
    defineClasses();
    auto lib = std::make_shared<script::Library>(QStringLiteral("velmScriptObjects"));
    for (const char* name : {"TGlobals", "TForms", "TSelectionField", "TDatabases", "TvmDBCheckbox", "TOutPutField",
                             "TOutPutFields", "TDesktop", "TLists", "TPartner"})
      lib->addClass(*script::findClass(QLatin1String(name)));
    addRoutines(*lib);
    for (std::size_t i = 0; i < kGlobalNames.size(); ++i)
      lib->addProperty(
          QLatin1String(kGlobalNames[i]),
          [i](CallContext&, QObject*, Args) { return Value(currentGlobals()[i].data()); },
          [i](CallContext&, QObject*, Args, const Value& v) { currentGlobals()[i] = v.toObject(); });
    lib->addEnumeration(QStringLiteral("TTableId"), {{"tidOrders", tidOrders},
                                                     {"tidPartner", tidPartner},
                                                     {"tidSQLPartner", tidSQLPartner},
                                                     {"tidEmployee", tidEmployee},
                                                     {"tidContact", tidContact}});
    lib->addEnumeration(QStringLiteral("TFieldTypeId"), {{"fieldCurrency", 0},
                                                         {"fieldInteger", 1},
                                                         {"fieldString", 2},
                                                         {"fieldImage", 3},
                                                         {"fieldMemo", 4},
                                                         {"fieldCheckbox", 5}});
    return lib;
  }();
  return library;
}

void addDesktopScriptObjects(script::Scripter& scripter, const DesktopScriptContext& c) {
  setDesktopScriptContext(c);
  scripter.addLibrary(scriptObjectsLibrary());
}

}  // namespace velmora::scripting
