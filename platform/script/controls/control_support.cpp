#include "platform/script/controls/control_support.h"

#include "platform/script/controls/event_hub.h"
#include "platform/script/controls/script_widgets.h"
#include "platform/script/stdlib/string_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace velmora::script::controls {

namespace {

const char* const kAwaitingParent = "velmoraAwaitingParent";
const char* const kVisible = "velmoraVisible";
const char* const kAlign = "velmoraAlign";
const char* const kAnchors = "velmoraAnchors";
const char* const kRightMargin = "velmoraRightMargin";
const char* const kBottomMargin = "velmoraBottomMargin";
const char* const kColor = "velmoraColor";

// Keeps the aligned and anchored children of one widget in place when it
// changes size, as the VCL's parent controls do.
class LayoutKeeper : public QObject {
 public:
  static LayoutKeeper& of(QWidget* parent) {
    auto* keeper = parent->findChild<LayoutKeeper*>(QStringLiteral("velmoraLayout"), Qt::FindDirectChildrenOnly);
    return keeper ? *keeper : *new LayoutKeeper(parent);
  }

  void arrange() {
    QWidget* p = static_cast<QWidget*>(parent());
    const QRect area = p->contentsRect();
    int left = area.left(), top = area.top(), right = area.left() + area.width(), bottom = area.top() + area.height();
    std::vector<QWidget*> byAlign[6];
    for (QObject* child : p->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w || w->isWindow() || w->isHidden()) continue;
      const int align = controlAlign(w);
      if (align > alNone && align <= alClient)
        byAlign[align].push_back(w);
      else if (controlAnchors(w) & (akRight | akBottom))
        keepAnchors(w, area);
    }
    const auto byY = [](QWidget* a, QWidget* b) { return a->y() < b->y(); };
    const auto byX = [](QWidget* a, QWidget* b) { return a->x() < b->x(); };
    std::stable_sort(byAlign[alTop].begin(), byAlign[alTop].end(), byY);
    std::stable_sort(byAlign[alBottom].begin(), byAlign[alBottom].end(),
                     [&](QWidget* a, QWidget* b) { return byY(b, a); });
    std::stable_sort(byAlign[alLeft].begin(), byAlign[alLeft].end(), byX);
    std::stable_sort(byAlign[alRight].begin(), byAlign[alRight].end(),
                     [&](QWidget* a, QWidget* b) { return byX(b, a); });
    for (QWidget* w : byAlign[alTop]) {
      w->setGeometry(left, top, right - left, w->height());
      top += w->height();
    }
    for (QWidget* w : byAlign[alBottom]) {
      w->setGeometry(left, bottom - w->height(), right - left, w->height());
      bottom -= w->height();
    }
    for (QWidget* w : byAlign[alLeft]) {
      w->setGeometry(left, top, w->width(), std::max(bottom - top, 0));
      left += w->width();
    }
    for (QWidget* w : byAlign[alRight]) {
      w->setGeometry(right - w->width(), top, w->width(), std::max(bottom - top, 0));
      right -= w->width();
    }
    for (QWidget* w : byAlign[alClient])
      w->setGeometry(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Resize) arrange();
    return false;
  }

 private:
  explicit LayoutKeeper(QWidget* parent) : QObject(parent) {
    setObjectName(QStringLiteral("velmoraLayout"));
    parent->installEventFilter(this);
  }

  static void keepAnchors(QWidget* w, const QRect& area) {
    const int anchors = controlAnchors(w);
    const int rightMargin = w->property(kRightMargin).toInt(), bottomMargin = w->property(kBottomMargin).toInt();
    QRect g = w->geometry();
    const int areaRight = area.left() + area.width(), areaBottom = area.top() + area.height();
    if (anchors & akRight) {
      if (anchors & akLeft)
        g.setWidth(std::max(areaRight - rightMargin - g.x(), 0));
      else
        g.moveLeft(areaRight - rightMargin - g.width());
    }
    if (anchors & akBottom) {
      if (anchors & akTop)
        g.setHeight(std::max(areaBottom - bottomMargin - g.y(), 0));
      else
        g.moveTop(areaBottom - bottomMargin - g.height());
    }
    w->setGeometry(g);
  }
};

// A window of its own: a form, or a top-level window the program made.
// Controls a script made without a parent are no windows: they wait for one.
bool isWindowLike(const QWidget* w) {
  return qobject_cast<const QDialog*>(w) || (w->isWindow() && !w->property(kVisible).isValid());
}

void rememberMargins(QWidget* w) {
  QWidget* p = controlParent(w);
  if (!p) return;
  const QRect area = p->contentsRect();
  w->setProperty(kRightMargin, area.left() + area.width() - (w->x() + w->width()));
  w->setProperty(kBottomMargin, area.top() + area.height() - (w->y() + w->height()));
}

void rearrange(QWidget* parent) {
  if (parent) LayoutKeeper::of(parent).arrange();
}

// The lines of a memo or rich edit as plain text.
QStringList memoLines(const QString& text) { return text.isEmpty() ? QStringList() : text.split(u'\n'); }

stdlib::BoundStrings::Backend backendFor(QWidget* control) {
  QPointer<QWidget> w(control);
  if (auto* list = qobject_cast<QListWidget*>(control)) {
    return {[list] { return list->count(); },
            [list](int i) { return list->item(i)->text(); },
            [list](int i, const QString& t) { list->item(i)->setText(t); },
            [list](int i, const QString& t) {
              EventHub::Silence silence(list);
              list->insertItem(i, t);
            },
            [list](int i) {
              EventHub::Silence silence(list);
              delete list->takeItem(i);
            },
            [list] {
              EventHub::Silence silence(list);
              list->clear();
            }};
  }
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    return {[combo] { return combo->count(); },
            [combo](int i) { return combo->itemText(i); },
            [combo](int i, const QString& t) { combo->setItemText(i, t); },
            [combo](int i, const QString& t) {
              EventHub::Silence silence(combo);
              const QString text = combo->currentText();
              combo->insertItem(i, t);
              if (combo->isEditable()) combo->setEditText(text);
            },
            [combo](int i) {
              EventHub::Silence silence(combo);
              combo->removeItem(i);
            },
            [combo] {
              EventHub::Silence silence(combo);
              combo->clear();
            }};
  }
  if (auto* group = qobject_cast<ScriptRadioGroup*>(control)) {
    const auto edit = [group](const std::function<void(QStringList&)>& change) {
      QStringList items = group->items();
      change(items);
      group->setItems(items);
    };
    return {[group] { return int(group->items().size()); },
            [group](int i) { return group->items().at(i); },
            [edit](int i, const QString& t) { edit([&](QStringList& l) { l[i] = t; }); },
            [edit](int i, const QString& t) { edit([&](QStringList& l) { l.insert(i, t); }); },
            [edit](int i) { edit([&](QStringList& l) { l.removeAt(i); }); },
            [edit] { edit([](QStringList& l) { l.clear(); }); }};
  }
  // Memos: the plain text, one line per paragraph.
  const auto text = [w]() -> QString {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w.data())) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(w.data())) return rich->toPlainText();
    return QString();
  };
  const auto setText = [w](const QString& t) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w.data()))
      plain->setPlainText(t);
    else if (auto* rich = qobject_cast<QTextEdit*>(w.data()))
      rich->setPlainText(t);
  };
  const auto edit = [text, setText](const std::function<void(QStringList&)>& change) {
    QStringList lines = memoLines(text());
    change(lines);
    setText(lines.join(u'\n'));
  };
  return {[text] { return int(memoLines(text()).size()); },
          [text](int i) { return memoLines(text()).at(i); },
          [edit](int i, const QString& t) { edit([&](QStringList& l) { l[i] = t; }); },
          [edit](int i, const QString& t) { edit([&](QStringList& l) { l.insert(i, t); }); },
          [edit](int i) { edit([&](QStringList& l) { l.removeAt(i); }); },
          [setText] { setText(QString()); }};
}

template <typename T>
T* childObject(QWidget* control, const QString& name, const std::function<T*()>& make) {
  if (auto* existing = control->findChild<T*>(name, Qt::FindDirectChildrenOnly)) return existing;
  T* made = make();
  made->setObjectName(name);
  return made;
}

}  // namespace

void adoptOwner(QWidget* control, QObject* owner) {
  control->setProperty(kVisible, true);
  auto* ownerWidget = qobject_cast<QWidget*>(owner);
  if (!ownerWidget) return;
  if (qobject_cast<QDialog*>(control)) {
    control->setParent(ownerWidget, control->windowFlags());
    return;
  }
  control->setParent(ownerWidget);
  control->hide();
  control->setProperty(kAwaitingParent, true);
}

QWidget* controlParent(const QWidget* control) {
  if (isWindowLike(control) || control->property(kAwaitingParent).toBool()) return nullptr;
  return control->parentWidget();
}

void setControlParent(QWidget* control, QWidget* parent) {
  QWidget* old = controlParent(control);
  control->setParent(parent);
  control->setProperty(kAwaitingParent, QVariant());
  if (!parent) {
    control->hide();
  } else {
    control->setVisible(controlVisible(control));
    rememberMargins(control);
  }
  rearrange(old);
  rearrange(parent);
}

bool controlVisible(const QWidget* control) {
  if (isWindowLike(control)) return control->isVisible();
  const QVariant wish = control->property(kVisible);
  return wish.isValid() ? wish.toBool() : !control->isHidden();
}

void setControlVisible(QWidget* control, bool visible) {
  if (isWindowLike(control)) {
    control->setVisible(visible);
    return;
  }
  control->setProperty(kVisible, visible);
  if (control->property(kAwaitingParent).toBool() || !control->parentWidget()) return;
  control->setVisible(visible);
  rearrange(controlParent(control));
}

int controlAlign(const QWidget* control) { return control->property(kAlign).toInt(); }

void setControlAlign(QWidget* control, int align) {
  control->setProperty(kAlign, align);
  rearrange(controlParent(control));
}

int controlAnchors(const QWidget* control) {
  const QVariant v = control->property(kAnchors);
  return v.isValid() ? v.toInt() : akLeft | akTop;
}

void setControlAnchors(QWidget* control, int anchors) {
  control->setProperty(kAnchors, anchors);
  rememberMargins(control);
  if (QWidget* p = controlParent(control)) LayoutKeeper::of(p);
}

void geometryChanged(QWidget* control) {
  rememberMargins(control);
  if (controlAlign(control) != alNone) rearrange(controlParent(control));
}

QColor colorOf(std::int64_t tcolor) {
  if ((tcolor & 0xFF000000) == 0x80000000) {
    // The system colours scripts use, in the Windows standard scheme.
    switch (tcolor & 0xFF) {
      case 5:  // clWindow
        return QColor(255, 255, 255);
      case 8:   // clWindowText
      case 18:  // clBtnText
        return QColor(0, 0, 0);
      case 13:  // clHighlight
        return QColor(0, 120, 215);
      case 14:  // clHighlightText
        return QColor(255, 255, 255);
      case 16:  // clBtnShadow
        return QColor(160, 160, 160);
      default:  // clBtnFace and the rest
        return QColor(240, 240, 240);
    }
  }
  return QColor(int(tcolor & 0xFF), int((tcolor >> 8) & 0xFF), int((tcolor >> 16) & 0xFF));
}

std::int64_t tcolorOf(const QColor& color) {
  return std::int64_t(color.red()) | (std::int64_t(color.green()) << 8) | (std::int64_t(color.blue()) << 16);
}

std::int64_t controlColor(const QWidget* control) {
  const QVariant v = control->property(kColor);
  return v.isValid() ? v.toLongLong() : tcolorOf(control->palette().color(control->backgroundRole()));
}

void setControlColor(QWidget* control, std::int64_t tcolor) {
  control->setProperty(kColor, qlonglong(tcolor));
  QPalette p = control->palette();
  p.setColor(control->backgroundRole(), colorOf(tcolor));
  control->setPalette(p);
  control->setAutoFillBackground(true);
}

ScriptFont::ScriptFont(QWidget* control) : QObject(control) {}

ScriptPicture::ScriptPicture(QWidget* image) : QObject(image) {}

QObject* fontOf(QWidget* control) {
  return childObject<ScriptFont>(control, QStringLiteral("velmoraFont"), [control] { return new ScriptFont(control); });
}

QObject* pictureOf(QWidget* control) {
  return childObject<ScriptPicture>(control, QStringLiteral("velmoraPicture"),
                                    [control] { return new ScriptPicture(control); });
}

QObject* itemsOf(QWidget* control) {
  return childObject<stdlib::BoundStrings>(control, QStringLiteral("velmoraItems"), [control] {
    return new stdlib::BoundStrings(backendFor(control), control);
  });
}

ScriptApplication* scriptApplication() {
  static QPointer<ScriptApplication> instance;
  if (!instance) instance = new ScriptApplication(QCoreApplication::instance());
  return instance;
}

}  // namespace velmora::script::controls
