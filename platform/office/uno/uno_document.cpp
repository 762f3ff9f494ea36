#include "platform/office/uno/uno_document.h"

#include "platform/office/uno/file_formats.h"
#include "platform/office/uno/uno_session.h"
#include "platform/office/uno/uno_values.h"

#include <QDir>
#include <QFileInfo>

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/view/XPrintable.hpp>
#include <cppuhelper/implbase1.hxx>

namespace velmora::office {

namespace {

// Told by the program when a document goes away (closed by the user, or
// the program ending). Runs on a thread of the UNO bridge: it only sets the
// flag.
class DisposedFlag : public cppu::WeakImplHelper1<css::lang::XEventListener> {
 public:
  explicit DisposedFlag(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
  void SAL_CALL disposing(const css::lang::EventObject&) override { *flag_ = true; }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace

UnoDocument::UnoDocument(std::shared_ptr<UnoSession> session, std::shared_ptr<OpenDocuments> open,
                         const Reference<css::frame::XModel>& model)
    : session_(std::move(session)),
      open_(std::move(open)),
      model_(model),
      disposed_(std::make_shared<std::atomic<bool>>(false)) {
  session_->call(QStringLiteral("Das Dokument kann nicht verwendet werden"), [&] {
    textDocument_.set(model_, UNO_QUERY_THROW);
    Reference<css::lang::XComponent>(model_, UNO_QUERY_THROW)->addEventListener(new DisposedFlag(disposed_));
  });
}

bool UnoDocument::isOpen() const { return !closed_ && !*disposed_ && !session_->ended(); }

bool UnoDocument::isDocument(const Reference<css::frame::XModel>& model) const { return model_ == model; }

void UnoDocument::checkOpen(const QString& what) const {
  if (!isOpen()) throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": das Dokument ist geschlossen."));
}

Reference<css::frame::XFrame> UnoDocument::frame() const {
  checkOpen(QStringLiteral("Das Fenster des Dokuments fehlt"));
  return session_->call(QStringLiteral("Das Fenster des Dokuments fehlt"),
                        [&] { return model_->getCurrentController()->getFrame(); });
}

Reference<css::text::XTextViewCursor> UnoDocument::viewCursor() const {
  const Reference<css::text::XTextViewCursorSupplier> supplier(model_->getCurrentController(), UNO_QUERY_THROW);
  return supplier->getViewCursor();
}

void UnoDocument::markActive() {
  if (const std::shared_ptr<OpenDocuments> open = open_.lock()) open->active = weak_from_this();
}

QString UnoDocument::name() const {
  const QString what = QStringLiteral("Der Name des Dokuments ist nicht lesbar");
  checkOpen(what);
  return session_->call(what, [&] {
    const Reference<css::frame::XStorable> storable(model_, UNO_QUERY_THROW);
    if (storable->hasLocation()) return QFileInfo(localPath(storable->getLocation())).fileName();
    return toQ(Reference<css::frame::XTitle>(model_, UNO_QUERY_THROW)->getTitle());
  });
}

QString UnoDocument::filePath() const {
  const QString what = QStringLiteral("Die Datei des Dokuments ist nicht lesbar");
  checkOpen(what);
  return session_->call(what, [&] {
    const Reference<css::frame::XStorable> storable(model_, UNO_QUERY_THROW);
    return storable->hasLocation() ? localPath(storable->getLocation()) : QString();
  });
}

bool UnoDocument::isModified() const {
  const QString what = QStringLiteral("Der Zustand des Dokuments ist nicht lesbar");
  checkOpen(what);
  return session_->call(what,
                        [&] { return bool(Reference<css::util::XModifiable>(model_, UNO_QUERY_THROW)->isModified()); });
}

void UnoDocument::activate() {
  const QString what = QStringLiteral("Das Dokument kann nicht aktiviert werden");
  const Reference<css::frame::XFrame> window = frame();
  session_->call(what, [&] {
    window->activate();
    if (session_->visible()) {
      window->getContainerWindow()->setVisible(true);
      const Reference<css::awt::XTopWindow> top(window->getContainerWindow(), UNO_QUERY);
      if (top.is()) top->toFront();
    }
  });
  markActive();
}

void UnoDocument::save() {
  const QString what = QStringLiteral("Das Dokument kann nicht gespeichert werden");
  checkOpen(what);
  session_->call(what, [&] {
    const Reference<css::frame::XStorable> storable(model_, UNO_QUERY_THROW);
    if (!storable->hasLocation()) {
      throw OfficeError(
          OfficeErrorKind::Failed,
          what + QStringLiteral(": es hat noch keine Datei und muss unter einem Namen gespeichert werden."));
    }
    storable->store();
  });
}

void UnoDocument::saveAs(const QString& filePath, FileFormat format) {
  const QString what = QStringLiteral("Das Dokument kann nicht als \"%1\" gespeichert werden").arg(filePath);
  checkOpen(what);
  if (!QFileInfo(filePath).absoluteDir().exists()) {
    throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": den Ordner gibt es nicht."));
  }
  session_->call(what, [&] {
    const Reference<css::frame::XStorable> storable(model_, UNO_QUERY_THROW);
    const auto arguments = namedValues({{"FilterName", Any(toOU(filterName(format)))}, {"Overwrite", Any(true)}});
    if (format == FileFormat::Pdf) {
      storable->storeToURL(fileUrl(filePath), arguments);
    } else {
      storable->storeAsURL(fileUrl(filePath), arguments);
    }
  });
}

void UnoDocument::close(bool saveChanges) {
  const QString what = QStringLiteral("Das Dokument kann nicht geschlossen werden");
  checkOpen(what);
  if (saveChanges) save();
  session_->call(what, [&] {
    // Closing through the API never asks the user; unsaved changes are
    // dropped as asked.
    Reference<css::util::XModifiable>(model_, UNO_QUERY_THROW)->setModified(false);
    Reference<css::util::XCloseable>(model_, UNO_QUERY_THROW)->close(true);
  });
  closed_ = true;
}

void UnoDocument::printOut() { print(QStringLiteral("Das Dokument kann nicht gedruckt werden"), QString()); }

void UnoDocument::printToFile(const QString& filePath) {
  const QString what = QStringLiteral("Das Dokument kann nicht in die Datei \"%1\" gedruckt werden").arg(filePath);
  if (!QFileInfo(filePath).absoluteDir().exists()) {
    throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": den Ordner gibt es nicht."));
  }
  print(what, filePath);
}

void UnoDocument::print(const QString& what, const QString& toFile) {
  checkOpen(what);
  session_->call(what, [&] {
    const Reference<css::view::XPrintable> printable(model_, UNO_QUERY_THROW);
    if (!session_->printerName().isEmpty()) {
      printable->setPrinter(namedValues({{"Name", Any(toOU(session_->printerName()))}}));
    }
    // Wait: the call returns when the job is with the printing system, so
    // that the caller may close the document right after it.
    if (toFile.isEmpty()) {
      printable->print(namedValues({{"Wait", Any(true)}}));
    } else {
      printable->print(namedValues({{"Wait", Any(true)}, {"FileName", Any(fileUrl(toFile))}}));
    }
  });
}

Reference<css::text::XText> UnoDocument::story(TextArea area, bool create) const {
  if (area == TextArea::MainText) return textDocument_->getText();
  // The page style of the selection in the main text (or of the start of the
  // document while the selection has no place there yet).
  Reference<css::text::XTextRange> position = mainPosition_;
  if (area_ == TextArea::MainText) position.set(viewCursor(), UNO_QUERY_THROW);
  if (!position.is()) position = textDocument_->getText()->getStart();
  const Reference<css::beans::XPropertySet> at(position->getText()->createTextCursorByRange(position), UNO_QUERY_THROW);
  rtl::OUString styleName;
  at->getPropertyValue("PageStyleName") >>= styleName;
  const Reference<css::style::XStyleFamiliesSupplier> families(model_, UNO_QUERY_THROW);
  const Reference<css::container::XNameAccess> pageStyles(families->getStyleFamilies()->getByName("PageStyles"),
                                                          UNO_QUERY_THROW);
  const Reference<css::beans::XPropertySet> style(pageStyles->getByName(styleName), UNO_QUERY_THROW);
  const rtl::OUString isOn = area == TextArea::Header ? rtl::OUString("HeaderIsOn") : rtl::OUString("FooterIsOn");
  bool on = false;
  style->getPropertyValue(isOn) >>= on;
  if (!on) {
    if (!create) return {};
    style->setPropertyValue(isOn, Any(true));
  }
  return Reference<css::text::XText>(
      style->getPropertyValue(area == TextArea::Header ? rtl::OUString("HeaderText") : rtl::OUString("FooterText")),
      UNO_QUERY_THROW);
}

QString UnoDocument::text(TextArea area) const {
  const QString what = QStringLiteral("Der Text des Dokuments ist nicht lesbar");
  checkOpen(what);
  return session_->call(what, [&] {
    const Reference<css::text::XText> text = story(area, false);
    return text.is() ? toQ(text->getString()) : QString();
  });
}

}  // namespace velmora::office
