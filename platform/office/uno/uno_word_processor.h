#pragma once

#include "platform/office/word_processor.h"

#include <memory>
#include <vector>

namespace velmora::office {

struct OpenDocuments;
class UnoDocument;
class UnoSession;

// The word processor over our own soffice. Its list of documents follows
// the program's frames, so that documents the user opened in a visible
// word processor count too.
class UnoWordProcessor : public WordProcessor {
 public:
  explicit UnoWordProcessor(std::shared_ptr<UnoSession> session);
  ~UnoWordProcessor() override;

  QString version() const override;
  bool isVisible() const override;
  void setVisible(bool visible) override;
  WindowState windowState() const override;
  void setWindowState(WindowState state) override;
  void activate() override;
  QStringList printers() const override;
  QString activePrinter() const override;
  void setActivePrinter(const QString& printerName) override;
  void showPrintDialog() override;
  int documentCount() const override;
  std::shared_ptr<Document> document(int index) override;
  std::shared_ptr<Document> findDocument(const QString& name) override;
  std::shared_ptr<Document> activeDocument() override;
  std::shared_ptr<Document> openDocument(const QString& filePath, const OpenOptions& options) override;
  std::shared_ptr<Document> newDocument() override;
  int windowCount() const override;
  std::shared_ptr<Window> window(int index) override;
  void quit() override;

 private:
  // Drops closed documents and adds those the program opened itself.
  void refresh() const;
  std::shared_ptr<UnoDocument> active() const;
  std::shared_ptr<UnoDocument> at(int index, const QString& what) const;

  std::shared_ptr<UnoSession> session_;
  std::shared_ptr<OpenDocuments> open_;
};

}  // namespace velmora::office
