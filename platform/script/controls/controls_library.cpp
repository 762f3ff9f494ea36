#include "platform/script/controls/controls_library.h"

#include "platform/script/builtin_classes.h"
#include "platform/script/controls/control_support.h"
#include "platform/script/controls/event_hub.h"
#include "platform/script/controls/script_widgets.h"
#include "platform/script/script_error.h"
#include "platform/script/stdlib/classes_library.h"

#include <QApplication>

// The classes of script-built dialogs over Qt widgets, with the VCL's
// property names. TControl holds what every widget has (also the widgets of
// the program a script reaches): position, size, Visible, Enabled, Parent,
// Align, Anchors, Color, Font, Hint and the events OnClick, OnDblClick,
// OnEnter, OnExit; each control class adds its own (Caption, Text,
// Checked, Items, Lines, ItemIndex, OnChange, ...).
namespace velmora::script::controls {

namespace {

template <typename W>
W& as(QObject* o) {
  return script::self<W>(o);
}

// A property of widget class W from two small functions.
template <typename W, typename G>
PropertyGetter getter(G g) {
  return [g](CallContext&, QObject* o, Args) { return Value(g(as<W>(o))); };
}

template <typename W, typename S>
PropertySetter setter(S s) {
  return [s](CallContext&, QObject* o, Args, const Value& v) { s(as<W>(o), v); };
}

// An event property: the routine's name in, the routine's name out.
void eventProperty(ClassDef& c, const char* name) {
  const QString event = QString::fromLatin1(name);
  c.property(
      event,
      [event](CallContext&, QObject* o, Args) { return Value(EventHub::of(&as<QWidget>(o)).handlerName(event)); },
      [event](CallContext& ctx, QObject* o, Args, const Value& v) {
        const QString routine = v.isObject() || v.isNull() ? QString() : v.toString();
        EventHub::of(&as<QWidget>(o)).setHandler(event, routine.isEmpty() ? ScriptCallback() : ctx.callback(routine));
      });
}

template <typename W>
ObjectFactory makes() {
  return [](QObject* owner) -> QObject* {
    auto* w = new W(nullptr);
    adoptOwner(w, owner);
    return w;
  };
}

template <typename W>
void captionProperty(ClassDef& c) {
  c.property(QStringLiteral("Caption"), getter<W>([](W& w) { return w.text(); }),
             setter<W>([](W& w, const Value& v) { w.setText(v.toString()); }));
}

Value setValue(const QStringList& names, int bits) {
  std::vector<Value> items;
  for (int i = 0; i < names.size(); ++i)
    if (bits & (1 << i)) items.emplace_back(i);
  return Value::array(std::move(items));
}

int bitsOf(const Value& v) {
  const Value& a = v.isRef() ? *v.refTarget() : v;
  if (!a.isArray()) return int(a.toInt());
  int bits = 0;
  for (const Value& item : a.rawArray().items) bits |= 1 << int(item.toInt());
  return bits;
}

void defineControl(ClassDef& c) {
  const auto geometry = [&c](const char* name, int (QWidget::*get)() const, void (*apply)(QWidget&, int)) {
    c.property(QString::fromLatin1(name), getter<QWidget>([get](QWidget& w) { return (w.*get)(); }),
               setter<QWidget>([apply](QWidget& w, const Value& v) {
                 apply(w, v.toInt32());
                 geometryChanged(&w);
               }));
  };
  geometry("Left", &QWidget::x, [](QWidget& w, int v) { w.move(v, w.y()); });
  geometry("Top", &QWidget::y, [](QWidget& w, int v) { w.move(w.x(), v); });
  geometry("Width", &QWidget::width, [](QWidget& w, int v) { w.resize(std::max(v, 0), w.height()); });
  geometry("Height", &QWidget::height, [](QWidget& w, int v) { w.resize(w.width(), std::max(v, 0)); });
  c.property(QStringLiteral("ClientWidth"), getter<QWidget>([](QWidget& w) { return w.contentsRect().width(); }),
             setter<QWidget>([](QWidget& w, const Value& v) {
               w.resize(v.toInt32() + w.width() - w.contentsRect().width(), w.height());
               geometryChanged(&w);
             }));
  c.property(QStringLiteral("ClientHeight"), getter<QWidget>([](QWidget& w) { return w.contentsRect().height(); }),
             setter<QWidget>([](QWidget& w, const Value& v) {
               w.resize(w.width(), v.toInt32() + w.height() - w.contentsRect().height());
               geometryChanged(&w);
             }));
  c.method(QStringLiteral("SetBounds"), 4, [](CallContext&, QObject* o, Args a) {
    QWidget& w = as<QWidget>(o);
    w.setGeometry(a[0].toInt32(), a[1].toInt32(), std::max(a[2].toInt32(), 0), std::max(a[3].toInt32(), 0));
    geometryChanged(&w);
    return Value();
  });
  c.property(QStringLiteral("Visible"), getter<QWidget>([](QWidget& w) { return controlVisible(&w); }),
             setter<QWidget>([](QWidget& w, const Value& v) { setControlVisible(&w, v.toBool()); }));
  c.property(QStringLiteral("Enabled"), getter<QWidget>([](QWidget& w) { return w.isEnabled(); }),
             setter<QWidget>([](QWidget& w, const Value& v) { w.setEnabled(v.toBool()); }));
  c.property(QStringLiteral("Hint"), getter<QWidget>([](QWidget& w) { return w.toolTip(); }),
             setter<QWidget>([](QWidget& w, const Value& v) { w.setToolTip(v.toString()); }));
  c.property(QStringLiteral("ShowHint"),
             getter<QWidget>([](QWidget& w) { return !w.property("velmoraNoHint").toBool(); }),
             setter<QWidget>([](QWidget& w, const Value& v) { w.setProperty("velmoraNoHint", !v.toBool()); }));
  c.property(QStringLiteral("Parent"),
             getter<QWidget>([](QWidget& w) { return static_cast<QObject*>(controlParent(&w)); }),
             [](CallContext&, QObject* o, Args, const Value& v) {
               QObject* target = v.toObject();
               auto* parent = qobject_cast<QWidget*>(target);
               if (target && !parent)
                 throw ScriptError(QStringLiteral("Parent muss ein Steuerelement mit Fenster sein"));
               setControlParent(&as<QWidget>(o), parent);
             });
  c.property(QStringLiteral("Align"), getter<QWidget>([](QWidget& w) { return controlAlign(&w); }),
             setter<QWidget>([](QWidget& w, const Value& v) { setControlAlign(&w, v.toInt32()); }));
  c.property(QStringLiteral("Anchors"), getter<QWidget>([](QWidget& w) {
               return setValue({QStringLiteral("akLeft"), QStringLiteral("akTop"), QStringLiteral("akRight"),
                                QStringLiteral("akBottom")},
                               controlAnchors(&w));
             }),
             // [akLeft..akBottom] are the bits 0..3.
             setter<QWidget>([](QWidget& w, const Value& v) { setControlAnchors(&w, bitsOf(v)); }));
  c.property(QStringLiteral("Color"), getter<QWidget>([](QWidget& w) { return controlColor(&w); }),
             setter<QWidget>([](QWidget& w, const Value& v) { setControlColor(&w, v.toInt()); }));
  c.property(QStringLiteral("Font"), getter<QWidget>([](QWidget& w) { return fontOf(&w); }));
  c.property(QStringLiteral("TabOrder"),
             getter<QWidget>([](QWidget& w) { return w.property("velmoraTabOrder").toInt(); }),
             setter<QWidget>([](QWidget& w, const Value& v) { w.setProperty("velmoraTabOrder", v.toInt32()); }));
  c.property(QStringLiteral("TabStop"),
             getter<QWidget>([](QWidget& w) { return (w.focusPolicy() & Qt::TabFocus) != 0; }),
             setter<QWidget>(
                 [](QWidget& w, const Value& v) { w.setFocusPolicy(v.toBool() ? Qt::StrongFocus : Qt::ClickFocus); }));
  c.property(QStringLiteral("Focused"), getter<QWidget>([](QWidget& w) { return w.hasFocus(); }));
  const auto action = [&c](const char* name, void (*run)(QWidget&)) {
    c.method(QString::fromLatin1(name), 0, [run](CallContext&, QObject* o, Args) {
      run(as<QWidget>(o));
      return Value();
    });
  };
  action("Show", [](QWidget& w) { setControlVisible(&w, true); });
  action("Hide", [](QWidget& w) { setControlVisible(&w, false); });
  action("SetFocus", [](QWidget& w) { w.setFocus(Qt::OtherFocusReason); });
  action("BringToFront", [](QWidget& w) { w.raise(); });
  action("SendToBack", [](QWidget& w) { w.lower(); });
  action("Repaint", [](QWidget& w) { w.repaint(); });
  action("Refresh", [](QWidget& w) { w.repaint(); });
  action("Invalidate", [](QWidget& w) { w.update(); });
  action("Update", [](QWidget& w) { w.update(); });
  c.method(QStringLiteral("CanFocus"), 0, [](CallContext&, QObject* o, Args) {
    const QWidget& w = as<QWidget>(o);
    return Value(w.isEnabled() && w.isVisible() && w.focusPolicy() != Qt::NoFocus);
  });
  for (const char* e : {"OnClick", "OnDblClick", "OnEnter", "OnExit"}) eventProperty(c, e);
}

void defineFont(ClassDef& c) {
  const auto font = [](ScriptFont& f) { return f.control()->font(); };
  const auto apply = [](ScriptFont& f, const std::function<void(QFont&)>& change) {
    QFont changed = f.control()->font();
    change(changed);
    f.control()->setFont(changed);
  };
  c.property(QStringLiteral("Name"), getter<ScriptFont>([font](ScriptFont& f) { return font(f).family(); }),
             setter<ScriptFont>(
                 [apply](ScriptFont& f, const Value& v) { apply(f, [&](QFont& q) { q.setFamily(v.toString()); }); }));
  c.property(QStringLiteral("Size"), getter<ScriptFont>([font](ScriptFont& f) { return font(f).pointSize(); }),
             setter<ScriptFont>([apply](ScriptFont& f, const Value& v) {
               apply(f, [&](QFont& q) { q.setPointSize(std::max(v.toInt32(), 1)); });
             }));
  c.property(QStringLiteral("Style"), getter<ScriptFont>([font](ScriptFont& f) {
               const QFont q = font(f);
               const int bits =
                   (q.bold() ? 1 : 0) | (q.italic() ? 2 : 0) | (q.underline() ? 4 : 0) | (q.strikeOut() ? 8 : 0);
               return setValue({QStringLiteral("fsBold"), QStringLiteral("fsItalic"), QStringLiteral("fsUnderline"),
                                QStringLiteral("fsStrikeOut")},
                               bits);
             }),
             setter<ScriptFont>([apply](ScriptFont& f, const Value& v) {
               const int bits = bitsOf(v);
               apply(f, [&](QFont& q) {
                 q.setBold(bits & 1);
                 q.setItalic(bits & 2);
                 q.setUnderline(bits & 4);
                 q.setStrikeOut(bits & 8);
               });
             }));
  c.property(QStringLiteral("Color"), getter<ScriptFont>([](ScriptFont& f) { return f.color; }),
             setter<ScriptFont>([](ScriptFont& f, const Value& v) {
               f.color = v.toInt();
               QPalette p = f.control()->palette();
               p.setColor(f.control()->foregroundRole(), colorOf(f.color));
               f.control()->setPalette(p);
             }));
}

void definePicture(ClassDef& c) {
  const auto image = [](ScriptPicture& p) -> ScriptImage& { return as<ScriptImage>(p.image()); };
  c.method(QStringLiteral("LoadFromFile"), 1, [image](CallContext&, QObject* o, Args a) {
    image(as<ScriptPicture>(o)).loadFromFile(a[0].toString());
    return Value();
  });
  c.property(QStringLiteral("Width"),
             getter<ScriptPicture>([image](ScriptPicture& p) { return image(p).picture().width(); }));
  c.property(QStringLiteral("Height"),
             getter<ScriptPicture>([image](ScriptPicture& p) { return image(p).picture().height(); }));
}

// Application: what scripts may do with the program as a whole. Ending
// the program is not among it (that goes through the program's own closing).
void defineApplication(ClassDef& c) {
  c.method(QStringLiteral("ProcessMessages"), 0, [](CallContext&, QObject*, Args) {
    QCoreApplication::processEvents();
    return Value();
  });
  c.property(QStringLiteral("Title"),
             getter<ScriptApplication>([](ScriptApplication&) { return QCoreApplication::applicationName(); }));
  c.property(QStringLiteral("ExeName"),
             getter<ScriptApplication>([](ScriptApplication&) { return QCoreApplication::applicationFilePath(); }));
}

void defineForm(ClassDef& c) {
  c.factory([](QObject* owner) -> QObject* {
    auto* form = new ScriptForm(qobject_cast<QWidget*>(owner));
    form->setProperty("velmoraVisible", true);
    return form;
  });
  c.property(QStringLiteral("Caption"), getter<ScriptForm>([](ScriptForm& f) { return f.windowTitle(); }),
             setter<ScriptForm>([](ScriptForm& f, const Value& v) { f.setWindowTitle(v.toString()); }));
  c.property(QStringLiteral("ModalResult"), getter<ScriptForm>([](ScriptForm& f) { return f.modalResult(); }),
             setter<ScriptForm>([](ScriptForm& f, const Value& v) { f.setModalResult(v.toInt32()); }));
  c.property(QStringLiteral("Position"), getter<ScriptForm>([](ScriptForm& f) { return f.position; }),
             setter<ScriptForm>([](ScriptForm& f, const Value& v) { f.position = v.toInt32(); }));
  c.method(QStringLiteral("ShowModal"), 0,
           [](CallContext&, QObject* o, Args) { return Value(as<ScriptForm>(o).showModal()); });
  c.method(QStringLiteral("Close"), 0, [](CallContext&, QObject* o, Args) {
    ScriptForm& f = as<ScriptForm>(o);
    if (f.isModal() && f.isVisible())
      f.setModalResult(f.modalResult() ? f.modalResult() : 2);
    else
      f.close();
    return Value();
  });
  c.method(QStringLiteral("Release"), 0, [](CallContext&, QObject* o, Args) {
    o->deleteLater();
    return Value();
  });
}

void definePanel(ClassDef& c) {
  c.factory(makes<ScriptPanel>());
  c.property(QStringLiteral("Caption"), getter<ScriptPanel>([](ScriptPanel& p) { return p.caption(); }),
             setter<ScriptPanel>([](ScriptPanel& p, const Value& v) { p.setCaption(v.toString()); }));
  c.property(QStringLiteral("BevelOuter"), getter<ScriptPanel>([](ScriptPanel& p) { return p.bevelOuter(); }),
             setter<ScriptPanel>([](ScriptPanel& p, const Value& v) { p.setBevelOuter(v.toInt32()); }));
  c.property(QStringLiteral("BevelInner"), getter<ScriptPanel>([](ScriptPanel&) { return 0; }),
             setter<ScriptPanel>([](ScriptPanel&, const Value&) {}));
}

Qt::Alignment alignmentOf(int alignment) {
  switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

int alignmentNumber(Qt::Alignment a) { return a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0; }

void defineLabel(ClassDef& c) {
  c.factory(makes<ScriptLabel>());
  c.property(QStringLiteral("Caption"), getter<ScriptLabel>([](ScriptLabel& l) { return l.text(); }),
             setter<ScriptLabel>([](ScriptLabel& l, const Value& v) { l.setCaption(v.toString()); }));
  c.property(QStringLiteral("AutoSize"), getter<ScriptLabel>([](ScriptLabel& l) { return l.autoSize; }),
             setter<ScriptLabel>([](ScriptLabel& l, const Value& v) { l.autoSize = v.toBool(); }));
  c.property(QStringLiteral("WordWrap"), getter<ScriptLabel>([](ScriptLabel& l) { return l.wordWrap(); }),
             setter<ScriptLabel>([](ScriptLabel& l, const Value& v) { l.setWordWrap(v.toBool()); }));
  c.property(QStringLiteral("Alignment"),
             getter<ScriptLabel>([](ScriptLabel& l) { return alignmentNumber(l.alignment()); }),
             setter<ScriptLabel>([](ScriptLabel& l, const Value& v) { l.setAlignment(alignmentOf(v.toInt32())); }));
  c.property(QStringLiteral("Transparent"), getter<ScriptLabel>([](ScriptLabel& l) { return !l.autoFillBackground(); }),
             setter<ScriptLabel>([](ScriptLabel& l, const Value& v) { l.setAutoFillBackground(!v.toBool()); }));
}

void defineButton(ClassDef& c) {
  c.factory(makes<ScriptButton>());
  captionProperty<ScriptButton>(c);
  c.property(QStringLiteral("ModalResult"), getter<ScriptButton>([](ScriptButton& b) { return b.modalResult; }),
             setter<ScriptButton>([](ScriptButton& b, const Value& v) { b.modalResult = v.toInt32(); }));
  c.property(QStringLiteral("Default"), getter<ScriptButton>([](ScriptButton& b) { return b.isDefault(); }),
             setter<ScriptButton>([](ScriptButton& b, const Value& v) { b.setDefault(v.toBool()); }));
  c.property(QStringLiteral("Cancel"), getter<ScriptButton>([](ScriptButton& b) { return b.cancel; }),
             setter<ScriptButton>([](ScriptButton& b, const Value& v) { b.cancel = v.toBool(); }));
  c.method(QStringLiteral("Click"), 0, [](CallContext&, QObject* o, Args) {
    as<ScriptButton>(o).click();
    return Value();
  });
}

void defineEdit(ClassDef& c) {
  c.factory(makes<ScriptEdit>());
  c.property(QStringLiteral("Text"), getter<QLineEdit>([](QLineEdit& e) { return e.text(); }),
             setter<QLineEdit>([](QLineEdit& e, const Value& v) { e.setText(v.toString()); }));
  c.property(QStringLiteral("ReadOnly"), getter<QLineEdit>([](QLineEdit& e) { return e.isReadOnly(); }),
             setter<QLineEdit>([](QLineEdit& e, const Value& v) { e.setReadOnly(v.toBool()); }));
  c.property(QStringLiteral("MaxLength"),
             getter<QLineEdit>([](QLineEdit& e) { return e.maxLength() == 32767 ? 0 : e.maxLength(); }),
             setter<QLineEdit>([](QLineEdit& e, const Value& v) {
               const int n = v.toInt32();
               e.setMaxLength(n > 0 ? n : 32767);
             }));
  c.property(QStringLiteral("PasswordChar"), getter<QLineEdit>([](QLineEdit& e) {
               return e.echoMode() == QLineEdit::Password ? QStringLiteral("*") : QString();
             }),
             setter<QLineEdit>([](QLineEdit& e, const Value& v) {
               const QString mask = v.toString();
               e.setEchoMode(mask.isEmpty() || mask[0].isNull() ? QLineEdit::Normal : QLineEdit::Password);
             }));
  c.property(QStringLiteral("SelText"), getter<QLineEdit>([](QLineEdit& e) { return e.selectedText(); }),
             setter<QLineEdit>([](QLineEdit& e, const Value& v) { e.insert(v.toString()); }));
  c.method(QStringLiteral("SelectAll"), 0, [](CallContext&, QObject* o, Args) {
    as<QLineEdit>(o).selectAll();
    return Value();
  });
  c.method(QStringLiteral("Clear"), 0, [](CallContext&, QObject* o, Args) {
    as<QLineEdit>(o).clear();
    return Value();
  });
  eventProperty(c, "OnChange");
}

// TMemo and TRichEdit: Lines, Text, ReadOnly, WordWrap, Clear.
template <typename W>
void defineMemo(ClassDef& c) {
  c.factory(makes<W>());
  c.property(QStringLiteral("Lines"), getter<W>([](W& m) { return itemsOf(&m); }));
  c.property(QStringLiteral("Text"), getter<W>([](W& m) { return m.toPlainText(); }),
             setter<W>([](W& m, const Value& v) { m.setPlainText(v.toString()); }));
  c.property(QStringLiteral("ReadOnly"), getter<W>([](W& m) { return m.isReadOnly(); }),
             setter<W>([](W& m, const Value& v) { m.setReadOnly(v.toBool()); }));
  c.property(QStringLiteral("WordWrap"), getter<W>([](W& m) { return m.lineWrapMode() != W::NoWrap; }),
             setter<W>([](W& m, const Value& v) { m.setLineWrapMode(v.toBool() ? W::WidgetWidth : W::NoWrap); }));
  c.method(QStringLiteral("Clear"), 0, [](CallContext&, QObject* o, Args) {
    as<W>(o).clear();
    return Value();
  });
  c.method(QStringLiteral("SelectAll"), 0, [](CallContext&, QObject* o, Args) {
    as<W>(o).selectAll();
    return Value();
  });
  eventProperty(c, "OnChange");
}

void defineCheckBox(ClassDef& c) {
  c.factory(makes<ScriptCheckBox>());
  captionProperty<ScriptCheckBox>(c);
  c.property(QStringLiteral("Checked"), getter<QCheckBox>([](QCheckBox& b) { return b.checkState() == Qt::Checked; }),
             setter<QCheckBox>(
                 [](QCheckBox& b, const Value& v) { b.setCheckState(v.toBool() ? Qt::Checked : Qt::Unchecked); }));
  c.property(QStringLiteral("State"), getter<QCheckBox>([](QCheckBox& b) {
               return b.checkState() == Qt::Checked ? 1 : b.checkState() == Qt::PartiallyChecked ? 2 : 0;
             }),
             setter<QCheckBox>([](QCheckBox& b, const Value& v) {
               const int s = v.toInt32();
               b.setCheckState(s == 1 ? Qt::Checked : s == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
             }));
  c.property(QStringLiteral("AllowGrayed"), getter<QCheckBox>([](QCheckBox& b) { return b.isTristate(); }),
             setter<QCheckBox>([](QCheckBox& b, const Value& v) { b.setTristate(v.toBool()); }));
}

void defineRadioButton(ClassDef& c) {
  c.factory(makes<ScriptRadioButton>());
  captionProperty<ScriptRadioButton>(c);
  c.property(QStringLiteral("Checked"), getter<QRadioButton>([](QRadioButton& b) { return b.isChecked(); }),
             setter<QRadioButton>([](QRadioButton& b, const Value& v) { b.setChecked(v.toBool()); }));
}

void groupCaption(ClassDef& c) {
  c.property(QStringLiteral("Caption"), getter<QGroupBox>([](QGroupBox& g) { return g.title(); }),
             setter<QGroupBox>([](QGroupBox& g, const Value& v) { g.setTitle(v.toString()); }));
}

void defineGroupBox(ClassDef& c) {
  c.factory(makes<ScriptGroupBox>());
  groupCaption(c);
}

void defineRadioGroup(ClassDef& c) {
  c.factory(makes<ScriptRadioGroup>());
  groupCaption(c);
  c.property(QStringLiteral("Items"), getter<ScriptRadioGroup>([](ScriptRadioGroup& g) { return itemsOf(&g); }));
  c.property(QStringLiteral("ItemIndex"), getter<ScriptRadioGroup>([](ScriptRadioGroup& g) { return g.itemIndex(); }),
             setter<ScriptRadioGroup>([](ScriptRadioGroup& g, const Value& v) { g.setItemIndex(v.toInt32()); }));
  c.property(QStringLiteral("Columns"), getter<ScriptRadioGroup>([](ScriptRadioGroup& g) { return g.columns(); }),
             setter<ScriptRadioGroup>([](ScriptRadioGroup& g, const Value& v) { g.setColumns(v.toInt32()); }));
}

void defineListBox(ClassDef& c) {
  c.factory(makes<ScriptListBox>());
  c.property(QStringLiteral("Items"), getter<QListWidget>([](QListWidget& l) { return itemsOf(&l); }));
  c.property(QStringLiteral("ItemIndex"), getter<QListWidget>([](QListWidget& l) { return l.currentRow(); }),
             setter<QListWidget>([](QListWidget& l, const Value& v) {
               EventHub::Silence silence(&l);
               l.setCurrentRow(v.toInt32());
             }));
  c.property(QStringLiteral("Count"), getter<QListWidget>([](QListWidget& l) { return l.count(); }));
  c.property(QStringLiteral("Sorted"), getter<QListWidget>([](QListWidget& l) { return l.isSortingEnabled(); }),
             setter<QListWidget>([](QListWidget& l, const Value& v) {
               EventHub::Silence silence(&l);
               l.setSortingEnabled(v.toBool());
               if (v.toBool()) l.sortItems();
             }));
  c.property(QStringLiteral("MultiSelect"),
             getter<QListWidget>([](QListWidget& l) { return l.selectionMode() == QAbstractItemView::MultiSelection; }),
             setter<QListWidget>([](QListWidget& l, const Value& v) {
               l.setSelectionMode(v.toBool() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
             }));
  c.indexedProperty(
      QStringLiteral("Selected"), 1,
      [](CallContext&, QObject* o, Args i) {
        QListWidgetItem* item = as<QListWidget>(o).item(i[0].toInt32());
        return Value(item && item->isSelected());
      },
      [](CallContext&, QObject* o, Args i, const Value& v) {
        QListWidget& l = as<QListWidget>(o);
        EventHub::Silence silence(&l);
        if (QListWidgetItem* item = l.item(i[0].toInt32())) item->setSelected(v.toBool());
      });
  c.property(QStringLiteral("SelCount"),
             getter<QListWidget>([](QListWidget& l) { return int(l.selectedItems().size()); }));
  c.method(QStringLiteral("Clear"), 0, [](CallContext&, QObject* o, Args) {
    QListWidget& l = as<QListWidget>(o);
    EventHub::Silence silence(&l);
    l.clear();
    return Value();
  });
}

void defineComboBox(ClassDef& c) {
  c.factory(makes<ScriptComboBox>());
  c.property(QStringLiteral("Items"), getter<QComboBox>([](QComboBox& b) { return itemsOf(&b); }));
  c.property(QStringLiteral("ItemIndex"), getter<QComboBox>([](QComboBox& b) { return b.currentIndex(); }),
             setter<QComboBox>([](QComboBox& b, const Value& v) {
               EventHub::Silence silence(&b);
               b.setCurrentIndex(v.toInt32());
             }));
  c.property(QStringLiteral("Text"), getter<QComboBox>([](QComboBox& b) { return b.currentText(); }),
             setter<QComboBox>([](QComboBox& b, const Value& v) {
               EventHub::Silence silence(&b);
               const QString text = v.toString();
               const int at = b.findText(text, Qt::MatchFixedString);
               if (b.isEditable())
                 b.setEditText(text);
               else
                 b.setCurrentIndex(at);
             }));
  c.property(QStringLiteral("Style"), getter<ScriptComboBox>([](ScriptComboBox& b) { return b.comboStyle(); }),
             setter<ScriptComboBox>([](ScriptComboBox& b, const Value& v) { b.setComboStyle(v.toInt32()); }));
  c.property(QStringLiteral("Sorted"),
             getter<QComboBox>([](QComboBox& b) { return b.property("velmoraSorted").toBool(); }),
             setter<QComboBox>([](QComboBox& b, const Value& v) {
               b.setProperty("velmoraSorted", v.toBool());
               if (v.toBool()) b.model()->sort(0);
             }));
  c.property(QStringLiteral("DropDownCount"), getter<QComboBox>([](QComboBox& b) { return b.maxVisibleItems(); }),
             setter<QComboBox>([](QComboBox& b, const Value& v) { b.setMaxVisibleItems(std::max(v.toInt32(), 1)); }));
  c.method(QStringLiteral("Clear"), 0, [](CallContext&, QObject* o, Args) {
    QComboBox& b = as<QComboBox>(o);
    EventHub::Silence silence(&b);
    b.clear();
    return Value();
  });
  eventProperty(c, "OnChange");
}

void defineImage(ClassDef& c) {
  c.factory(makes<ScriptImage>());
  c.property(QStringLiteral("Picture"), getter<ScriptImage>([](ScriptImage& i) { return pictureOf(&i); }));
  c.property(QStringLiteral("Stretch"), getter<ScriptImage>([](ScriptImage& i) { return i.stretch(); }),
             setter<ScriptImage>([](ScriptImage& i, const Value& v) { i.setStretch(v.toBool()); }));
  c.property(QStringLiteral("Center"), getter<ScriptImage>([](ScriptImage& i) { return i.center(); }),
             setter<ScriptImage>([](ScriptImage& i, const Value& v) { i.setCenter(v.toBool()); }));
  c.property(QStringLiteral("AutoSize"), getter<ScriptImage>([](ScriptImage& i) { return i.autoSize; }),
             setter<ScriptImage>([](ScriptImage& i, const Value& v) { i.autoSize = v.toBool(); }));
  c.property(QStringLiteral("Transparent"), getter<ScriptImage>([](ScriptImage& i) { return !i.autoFillBackground(); }),
             setter<ScriptImage>([](ScriptImage& i, const Value& v) { i.setAutoFillBackground(!v.toBool()); }));
}

void defineLabeledEdit(ClassDef& c) {
  c.factory(makes<ScriptLabeledEdit>());
  c.property(QStringLiteral("Text"), getter<ScriptLabeledEdit>([](ScriptLabeledEdit& e) { return e.edit()->text(); }),
             setter<ScriptLabeledEdit>([](ScriptLabeledEdit& e, const Value& v) { e.edit()->setText(v.toString()); }));
  c.property(QStringLiteral("EditLabel"),
             getter<ScriptLabeledEdit>([](ScriptLabeledEdit& e) { return static_cast<QObject*>(e.label()); }));
  c.property(QStringLiteral("LabelPosition"),
             getter<ScriptLabeledEdit>([](ScriptLabeledEdit& e) { return e.labelPosition(); }),
             setter<ScriptLabeledEdit>([](ScriptLabeledEdit& e, const Value& v) { e.setLabelPosition(v.toInt32()); }));
  c.property(QStringLiteral("LabelSpacing"),
             getter<ScriptLabeledEdit>([](ScriptLabeledEdit& e) { return e.labelSpacing(); }),
             setter<ScriptLabeledEdit>([](ScriptLabeledEdit& e, const Value& v) { e.setLabelSpacing(v.toInt32()); }));
  c.property(
      QStringLiteral("ReadOnly"),
      getter<ScriptLabeledEdit>([](ScriptLabeledEdit& e) { return e.edit()->isReadOnly(); }),
      setter<ScriptLabeledEdit>([](ScriptLabeledEdit& e, const Value& v) { e.edit()->setReadOnly(v.toBool()); }));
  eventProperty(c, "OnChange");
}

void defineWebBrowser(ClassDef& c) {
  c.factory(makes<ScriptWebBrowser>());
  c.method(QStringLiteral("Navigate"), 1, 2, [](CallContext&, QObject* o, Args a) {
    as<ScriptWebBrowser>(o).navigate(a[0].toString());
    return Value();
  });
  c.property(QStringLiteral("LocationURL"),
             getter<ScriptWebBrowser>([](ScriptWebBrowser& b) { return b.locationUrl(); }));
  c.method(QStringLiteral("GoBack"), 0, [](CallContext&, QObject* o, Args) {
    as<ScriptWebBrowser>(o).backward();
    return Value();
  });
  c.method(QStringLiteral("GoForward"), 0, [](CallContext&, QObject* o, Args) {
    as<ScriptWebBrowser>(o).forward();
    return Value();
  });
}

struct ClassEntry {
  const char* name;
  const QMetaObject* meta;
  void (*define)(ClassDef&);
};

// The classes in the order of the library, each after its parent.
const ClassEntry kControls[] = {
    {"TForm", &ScriptForm::staticMetaObject, defineForm},
    {"TPanel", &ScriptPanel::staticMetaObject, definePanel},
    {"TLabel", &ScriptLabel::staticMetaObject, defineLabel},
    {"TButton", &ScriptButton::staticMetaObject, defineButton},
    {"TEdit", &ScriptEdit::staticMetaObject, defineEdit},
    {"TMemo", &ScriptMemo::staticMetaObject, defineMemo<ScriptMemo>},
    {"TRichEdit", &ScriptRichEdit::staticMetaObject, defineMemo<ScriptRichEdit>},
    {"TCheckBox", &ScriptCheckBox::staticMetaObject, defineCheckBox},
    {"TRadioButton", &ScriptRadioButton::staticMetaObject, defineRadioButton},
    {"TGroupBox", &ScriptGroupBox::staticMetaObject, defineGroupBox},
    {"TRadioGroup", &ScriptRadioGroup::staticMetaObject, defineRadioGroup},
    {"TListBox", &ScriptListBox::staticMetaObject, defineListBox},
    {"TComboBox", &ScriptComboBox::staticMetaObject, defineComboBox},
    {"TImage", &ScriptImage::staticMetaObject, defineImage},
    {"TLabeledEdit", &ScriptLabeledEdit::staticMetaObject, defineLabeledEdit},
    {"TWebBrowser", &ScriptWebBrowser::staticMetaObject, defineWebBrowser},
};

const ClassDef& defineAll() {
  defineBuiltinClasses();
  ClassDef& control = defineClass<QWidget>(QStringLiteral("TControl"), findClass(QStringLiteral("TComponent")));
  defineControl(control);
  ClassDef& winControl = defineClass(QStringLiteral("TWinControl"), &control);
  defineFont(defineClass<ScriptFont>(QStringLiteral("TFont"), findClass(QStringLiteral("TPersistent"))));
  definePicture(defineClass<ScriptPicture>(QStringLiteral("TPicture"), findClass(QStringLiteral("TPersistent"))));
  defineApplication(
      defineClass<ScriptApplication>(QStringLiteral("TApplication"), findClass(QStringLiteral("TComponent"))));
  for (const ClassEntry& e : kControls) e.define(defineClass(QString::fromLatin1(e.name), &winControl, e.meta));
  return control;
}

}  // namespace

const ClassDef& controlClass() {
  static const ClassDef& c = defineAll();
  return c;
}

std::shared_ptr<const Library> controlsLibrary() {
  static const std::shared_ptr<const Library> library = [] {
    controlClass();
    auto lib = std::make_shared<Library>(QStringLiteral("StdCtrls"));
    for (const char* alias : {"Forms", "Controls", "ExtCtrls", "Graphics", "Buttons", "ComCtrls", "SHDocVw"})
      lib->addAlias(QString::fromLatin1(alias));
    for (const char* name : {"TControl", "TWinControl", "TFont", "TPicture"})
      lib->addClass(*findClass(QString::fromLatin1(name)));
    for (const ClassEntry& e : kControls) lib->addClass(*findClass(QString::fromLatin1(e.name)));
    lib->addEnumeration(QStringLiteral("TAlign"),
                        {{"alNone", 0}, {"alTop", 1}, {"alBottom", 2}, {"alLeft", 3}, {"alRight", 4}, {"alClient", 5}});
    lib->addEnumeration(QStringLiteral("TAnchorKind"), {{"akLeft", 0}, {"akTop", 1}, {"akRight", 2}, {"akBottom", 3}});
    lib->addEnumeration(QStringLiteral("TFontStyle"),
                        {{"fsBold", 0}, {"fsItalic", 1}, {"fsUnderline", 2}, {"fsStrikeOut", 3}});
    lib->addEnumeration(QStringLiteral("TAlignment"), {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}});
    lib->addEnumeration(QStringLiteral("TBevelCut"),
                        {{"bvNone", 0}, {"bvLowered", 1}, {"bvRaised", 2}, {"bvSpace", 3}});
    lib->addEnumeration(QStringLiteral("TPosition"), {{"poDesigned", 0},
                                                      {"poDefault", 1},
                                                      {"poScreenCenter", 4},
                                                      {"poDesktopCenter", 5},
                                                      {"poMainFormCenter", 6},
                                                      {"poOwnerFormCenter", 7}});
    lib->addEnumeration(QStringLiteral("TComboBoxStyle"), {{"csDropDown", 0}, {"csSimple", 1}, {"csDropDownList", 2}});
    lib->addEnumeration(QStringLiteral("TCheckBoxState"), {{"cbUnchecked", 0}, {"cbChecked", 1}, {"cbGrayed", 2}});
    lib->addEnumeration(QStringLiteral("TLabelPosition"),
                        {{"lpAbove", 0}, {"lpBelow", 1}, {"lpLeft", 2}, {"lpRight", 3}});
    lib->addEnumeration(QStringLiteral("TColor"),
                        {{"clBlack", 0x000000},        {"clMaroon", 0x000080},      {"clGreen", 0x008000},
                         {"clOlive", 0x008080},        {"clNavy", 0x800000},        {"clPurple", 0x800080},
                         {"clTeal", 0x808000},         {"clGray", 0x808080},        {"clSilver", 0xC0C0C0},
                         {"clRed", 0x0000FF},          {"clLime", 0x00FF00},        {"clYellow", 0x00FFFF},
                         {"clBlue", 0xFF0000},         {"clFuchsia", 0xFF00FF},     {"clAqua", 0xFFFF00},
                         {"clWhite", 0xFFFFFF},        {"clBtnFace", 0x8000000F},   {"clWindow", 0x80000005},
                         {"clWindowText", 0x80000008}, {"clHighlight", 0x8000000D}, {"clHighlightText", 0x8000000E},
                         {"clBtnShadow", 0x80000010}});
    lib->addClass(*findClass(QStringLiteral("TApplication")));
    lib->addProperty(QStringLiteral("Application"),
                     [](CallContext&, QObject*, Args) { return Value(scriptApplication()); });
    return lib;
  }();
  return library;
}

}  // namespace velmora::script::controls
