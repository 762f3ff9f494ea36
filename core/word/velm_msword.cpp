#include "core/word/velm_msword.h"

#include "core/log/velmconsole.h"
#include "platform/office/file_format_names.h"
#include "platform/office/office_error.h"

namespace velmora::core {

using office::OfficeError;
using office::OfficeErrorKind;
using office::TextArea;

namespace {

void logFailure(const QString& context, const OfficeError& e) {
  ConsoleLog(QStringLiteral("Verbindungsfehler in [") + context + QStringLiteral("]zu MS Word: ") + e.message(), 2);
}

// Runs an operation; a failure is logged under the context and gives
// failed.
template <typename F, typename R>
R guarded(const QString& context, R failed, F&& operation) {
  try {
    return operation();
  } catch (const OfficeError& e) {
    logFailure(context, e);
    return failed;
  }
}

}  // namespace

TWordCommunic::TWordCommunic(office::WordProcessor* wordServer) : wordServer_(wordServer) {}

office::WordProcessor& TWordCommunic::server() const {
  if (!wordServer_) {
    throw OfficeError(OfficeErrorKind::ConnectionLost, QStringLiteral("Kein Textverarbeitungsprogramm verbunden."));
  }
  return *wordServer_;
}

std::shared_ptr<office::Document> TWordCommunic::activeDocument() const {
  std::shared_ptr<office::Document> document = server().activeDocument();
  if (!document) throw OfficeError(OfficeErrorKind::Failed, QStringLiteral("Es ist kein Dokument geöffnet."));
  return document;
}

std::shared_ptr<office::Document> TWordCommunic::documentServer() const {
  server();
  if (!wordDocServer_) {
    throw OfficeError(OfficeErrorKind::Failed, QStringLiteral("Es wurde kein Dokument geöffnet oder angelegt."));
  }
  return wordDocServer_;
}

void TWordCommunic::MaximizeWindow() {
  try {
    server().setWindowState(office::WindowState::Maximized);
  } catch (const OfficeError&) {
    // A window that cannot be maximised is no failure: callers go on without.
  }
}

bool TWordCommunic::ShowWord() {
  return guarded(QStringLiteral("ShowWord"), false, [&] {
    server().setVisible(true);
    server().activate();
    return true;
  });
}

bool TWordCommunic::NewDocument() {
  return guarded(QStringLiteral("NewDocument"), false, [&] {
    wordDocServer_ = server().newDocument();
    return true;
  });
}

bool TWordCommunic::OpenDocument() {
  return guarded(QStringLiteral("OpenDocument:") + FileName, false, [&] {
    wordDocServer_ = server().openDocument(FileName);
    return true;
  });
}

void TWordCommunic::TypeText(const QString& text, const QString& fontName) {
  guarded(QStringLiteral("TypeText"), false, [&] {
    const std::shared_ptr<office::Document> document = activeDocument();
    document->setSelectionFont(fontName);
    document->typeText(text);
    return true;
  });
}

bool TWordCommunic::WriteHeaderOrFooter(const QString& text, const QString& fontName, int kind) {
  return guarded(QStringLiteral("WriteHeaderOrFooter"), false, [&] {
    const std::shared_ptr<office::Document> document = activeDocument();
    if (kind == 0) document->setSelectionArea(TextArea::Header);
    if (kind == 1) document->setSelectionArea(TextArea::Footer);
    if (OnWordWrite) {
      OnWordWrite(*this);
    } else {
      document->setSelectionFont(fontName);
      document->typeText(text);
    }
    document->setSelectionArea(TextArea::MainText);
    return true;
  });
}

bool TWordCommunic::FindText(const QString& text, int kind) {
  return guarded(QStringLiteral("FindText"), false, [&] {
    const TextArea area = kind == 0 ? TextArea::Header : kind == 1 ? TextArea::Footer : TextArea::MainText;
    return activeDocument()->findText(text, area);
  });
}

void TWordCommunic::InsertField(const QString& fieldName, const QString& secondName) {
  guarded(QStringLiteral("InsertField:") + fieldName + u',' + secondName, false, [&] {
    activeDocument()->insertMergeField(fieldName);
    return true;
  });
}

int TWordCommunic::FieldCount() {
  return guarded(QStringLiteral("FieldCount"), 0, [&] { return documentServer()->mergeFieldCount(); });
}

bool TWordCommunic::CloseDocument() {
  return guarded(QStringLiteral("CloseDocument"), false, [&] {
    documentServer()->close(false);
    wordDocServer_.reset();
    return true;
  });
}

void TWordCommunic::SaveWordDoc(const QString& fileName) {
  guarded(QStringLiteral("SaveWordDoc:") + fileName, false, [&] {
    documentServer()->saveAs(fileName, office::fileFormatForName(fileName));
    return true;
  });
}

bool TestWordServer() {
  office::startLibreOffice()->quit();
  return true;
}

bool ChkWordConnect(const office::LibreOfficeOptions& options) {
  return guarded(QStringLiteral("ChkWordConnect"), false, [&] {
    office::startLibreOffice(options)->quit();
    return true;
  });
}

}  // namespace velmora::core
