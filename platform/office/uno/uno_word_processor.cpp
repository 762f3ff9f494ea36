#include "platform/office/uno/uno_word_processor.h"

#include "platform/office/uno/file_formats.h"
#include "platform/office/uno/libreoffice.h"
#include "platform/office/uno/office_installation.h"
#include "platform/office/uno/uno_document.h"
#include "platform/office/uno/uno_session.h"
#include "platform/office/uno/uno_values.h"
#include "platform/office/uno/uno_window.h"

#include <QFileInfo>

#include <com/sun/star/awt/PrinterServer.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/util/XCloseable.hpp>

namespace velmora::office {

std::unique_ptr<WordProcessor> startLibreOffice(const LibreOfficeOptions& options) {
  const OfficeInstallation installation = findLibreOffice(options.installationFolder);
  return std::make_unique<UnoWordProcessor>(
      std::make_shared<UnoSession>(installation, options.headless, options.startTimeoutMs, options.quitTimeoutMs));
}

UnoWordProcessor::UnoWordProcessor(std::shared_ptr<UnoSession> session)
    : session_(std::move(session)), open_(std::make_shared<OpenDocuments>()) {}

UnoWordProcessor::~UnoWordProcessor() {
  try {
    quit();
  } catch (const std::exception&) {
    // The session's destructor ends the program by force if need be.
  }
}

QString UnoWordProcessor::version() const {
  return session_->call(QStringLiteral("Die Version des Textverarbeitungsprogramms ist nicht lesbar"), [&] {
    const Reference<css::lang::XMultiServiceFactory> configuration =
        css::configuration::theDefaultProvider::get(session_->context());
    const auto path = namedValues({{"nodepath", Any(rtl::OUString("/org.openoffice.Setup/Product"))}});
    css::uno::Sequence<Any> arguments(1);
    arguments.getArray()[0] <<= path[0];
    const Reference<css::container::XNameAccess> product(
        configuration->createInstanceWithArguments("com.sun.star.configuration.ConfigurationAccess", arguments),
        UNO_QUERY_THROW);
    rtl::OUString version;
    product->getByName("ooSetupVersionAboutBox") >>= version;
    return toQ(version);
  });
}

bool UnoWordProcessor::isVisible() const { return session_->visible(); }

void UnoWordProcessor::setVisible(bool visible) {
  const QString what = QStringLiteral("Das Textverarbeitungsprogramm kann nicht angezeigt werden");
  if (visible && session_->headless()) {
    throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": es läuft ohne Bildschirm."));
  }
  refresh();
  for (const auto& document : open_->list) {
    const Reference<css::frame::XFrame> frame = document->frame();
    session_->call(what, [&] { frame->getContainerWindow()->setVisible(visible); });
  }
  session_->setVisible(visible);
}

WindowState UnoWordProcessor::windowState() const {
  const std::shared_ptr<UnoDocument> document = active();
  return document ? UnoWindow(session_, document).state() : WindowState::Normal;
}

void UnoWordProcessor::setWindowState(WindowState state) {
  if (const std::shared_ptr<UnoDocument> document = active()) UnoWindow(session_, document).setState(state);
}

void UnoWordProcessor::activate() {
  if (const std::shared_ptr<UnoDocument> document = active()) document->activate();
}

QStringList UnoWordProcessor::printers() const {
  return session_->call(QStringLiteral("Die Drucker sind nicht lesbar"), [&] {
    QStringList names;
    for (const rtl::OUString& name : css::awt::PrinterServer::create(session_->context())->getPrinterNames()) {
      names << toQ(name);
    }
    return names;
  });
}

QString UnoWordProcessor::activePrinter() const {
  if (!session_->printerName().isEmpty()) return session_->printerName();
  return session_->call(QStringLiteral("Der Standarddrucker ist nicht lesbar"), [&] {
    return toQ(css::awt::PrinterServer::create(session_->context())->getDefaultPrinterName());
  });
}

void UnoWordProcessor::setActivePrinter(const QString& printerName) {
  if (!printers().contains(printerName)) {
    throw OfficeError(OfficeErrorKind::Failed,
                      QStringLiteral("Der Drucker \"%1\" ist nicht eingerichtet.").arg(printerName));
  }
  session_->setPrinterName(printerName);
}

void UnoWordProcessor::showPrintDialog() {
  const QString what = QStringLiteral("Der Druckdialog kann nicht gezeigt werden");
  if (!session_->visible()) {
    throw OfficeError(OfficeErrorKind::Failed,
                      what + QStringLiteral(": das Textverarbeitungsprogramm ist unsichtbar."));
  }
  const std::shared_ptr<UnoDocument> document = active();
  if (!document) throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": es ist kein Dokument geöffnet."));
  const Reference<css::frame::XFrame> frame = document->frame();
  session_->call(what, [&] {
    css::frame::DispatchHelper::create(session_->context())
        ->executeDispatch(Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW), ".uno:Print", "", 0, {});
  });
}

void UnoWordProcessor::refresh() const {
  std::erase_if(open_->list, [](const std::shared_ptr<UnoDocument>& document) { return !document->isOpen(); });
  session_->call(QStringLiteral("Die geöffneten Dokumente sind nicht lesbar"), [&] {
    const Reference<css::container::XIndexAccess> frames(session_->desktop()->getFrames(), UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < frames->getCount(); ++i) {
      const Reference<css::frame::XFrame> frame(frames->getByIndex(i), UNO_QUERY);
      if (!frame.is()) continue;
      const Reference<css::frame::XController> controller = frame->getController();
      if (!controller.is()) continue;
      const Reference<css::frame::XModel> model = controller->getModel();
      if (!Reference<css::text::XTextDocument>(model, UNO_QUERY).is()) continue;
      const bool known = std::any_of(open_->list.begin(), open_->list.end(),
                                     [&](const auto& document) { return document->isDocument(model); });
      if (!known) open_->list.push_back(std::make_shared<UnoDocument>(session_, open_, model));
    }
  });
}

std::shared_ptr<UnoDocument> UnoWordProcessor::active() const {
  refresh();
  if (open_->list.empty()) return nullptr;
  // In a visible word processor the user may have switched windows.
  if (session_->visible()) {
    const Reference<css::frame::XModel> current = session_->call(
        QStringLiteral("Das aktive Dokument ist nicht lesbar"),
        [&] { return Reference<css::frame::XModel>(session_->desktop()->getCurrentComponent(), UNO_QUERY); });
    for (const auto& document : open_->list) {
      if (current.is() && document->isDocument(current)) return document;
    }
  }
  const std::shared_ptr<UnoDocument> last = open_->active.lock();
  if (last && last->isOpen()) return last;
  return open_->list.back();
}

std::shared_ptr<UnoDocument> UnoWordProcessor::at(int index, const QString& what) const {
  refresh();
  if (index < 1 || index > int(open_->list.size())) {
    throw OfficeError(
        OfficeErrorKind::Failed,
        what + QStringLiteral(": es gibt nur %1 geöffnete Dokumente, nicht %2.").arg(open_->list.size()).arg(index));
  }
  return open_->list[size_t(index - 1)];
}

int UnoWordProcessor::documentCount() const {
  refresh();
  return int(open_->list.size());
}

std::shared_ptr<Document> UnoWordProcessor::document(int index) {
  return at(index, QStringLiteral("Das Dokument gibt es nicht"));
}

std::shared_ptr<Document> UnoWordProcessor::findDocument(const QString& name) {
  refresh();
  for (const auto& document : open_->list) {
    if (document->name().compare(name, Qt::CaseInsensitive) == 0) return document;
  }
  return nullptr;
}

std::shared_ptr<Document> UnoWordProcessor::activeDocument() { return active(); }

std::shared_ptr<Document> UnoWordProcessor::openDocument(const QString& filePath, const OpenOptions& options) {
  const QString what = QStringLiteral("Das Dokument \"%1\" kann nicht geöffnet werden").arg(filePath);
  const QFileInfo file(filePath);
  if (!file.isFile()) throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": die Datei gibt es nicht."));
  if (!file.isReadable())
    throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": die Datei ist nicht lesbar."));
  // An open document is not loaded a second time (which would give a
  // read-only copy): it becomes the active one.
  refresh();
  for (const auto& document : open_->list) {
    if (QFileInfo(document->filePath()) == file) {
      document->activate();
      return document;
    }
  }
  const Reference<css::frame::XModel> model = session_->call(what, [&] {
    // Documents come from outside: their macros never run, their links are
    // not updated.
    auto arguments = namedValues({{"Hidden", Any(!session_->visible())},
                                  {"ReadOnly", Any(options.readOnly)},
                                  {"MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)},
                                  {"UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)}});
    if (options.plainText) {
      const sal_Int32 size = arguments.getLength();
      arguments.realloc(size + 2);
      arguments.getArray()[size].Name = "FilterName";
      arguments.getArray()[size].Value <<= toOU(plainTextFilterName());
      arguments.getArray()[size + 1].Name = "FilterOptions";
      arguments.getArray()[size + 1].Value <<= toOU(plainTextFilterOptions());
    }
    const Reference<css::lang::XComponent> component =
        session_->desktop()->loadComponentFromURL(fileUrl(filePath), "_blank", 0, arguments);
    if (!component.is()) {
      throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": das Format wird nicht erkannt."));
    }
    if (!Reference<css::text::XTextDocument>(component, UNO_QUERY).is()) {
      Reference<css::util::XCloseable>(component, UNO_QUERY_THROW)->close(true);
      throw OfficeError(OfficeErrorKind::Failed, what + QStringLiteral(": es ist kein Textdokument."));
    }
    return Reference<css::frame::XModel>(component, UNO_QUERY_THROW);
  });
  auto document = std::make_shared<UnoDocument>(session_, open_, model);
  open_->list.push_back(document);
  // In a visible word processor its window comes to the front.
  document->activate();
  return document;
}

std::shared_ptr<Document> UnoWordProcessor::newDocument() {
  const QString what = QStringLiteral("Ein neues Dokument kann nicht angelegt werden");
  const Reference<css::frame::XModel> model = session_->call(what, [&] {
    return Reference<css::frame::XModel>(
        session_->desktop()->loadComponentFromURL("private:factory/swriter", "_blank", 0,
                                                  namedValues({{"Hidden", Any(!session_->visible())}})),
        UNO_QUERY_THROW);
  });
  auto document = std::make_shared<UnoDocument>(session_, open_, model);
  open_->list.push_back(document);
  // In a visible word processor its window comes to the front.
  document->activate();
  return document;
}

int UnoWordProcessor::windowCount() const { return documentCount(); }

std::shared_ptr<Window> UnoWordProcessor::window(int index) {
  return std::make_shared<UnoWindow>(session_, at(index, QStringLiteral("Das Fenster gibt es nicht")));
}

void UnoWordProcessor::quit() {
  if (session_->ended()) return;
  for (const auto& document : open_->list) {
    try {
      if (document->isOpen()) document->close(false);
    } catch (const OfficeError&) {
      // Ending the program below closes what is left.
    }
  }
  open_->list.clear();
  session_->end();
}

}  // namespace velmora::office
