#pragma once

#include "platform/office/uno/libreoffice.h"
#include "platform/office/word_processor.h"

#include <QString>

#include <functional>
#include <memory>

// The word-processor helper of the template editing and of opening
// documents: start or attach to the word processor, create or open a
// document, write into the page header or footer, find text, insert and
// count merge fields, save and close. Every operation catches the word
// processor's failures, writes "Verbindungsfehler in [" + context + "]zu MS
// Word: " + the reason as an error line of the program log and reports
// false (or 0, or nothing), so that a missing or busy word processor never
// breaks the caller.
namespace velmora::core {

class TWordCommunic {
 public:
  // Attaches to a running word processor (not owned); null stands for a
  // word processor that could not be reached, and every operation then
  // fails as above.
  explicit TWordCommunic(office::WordProcessor* wordServer);

  // The document OpenDocument opens.
  QString FileName;
  // For the callers; the operations do not read it.
  bool BreakIfFieldIsMissing = false;
  // When set, WriteHeaderOrFooter calls it in place of typing its text;
  // it writes at the selection of the active document (through
  // WordServer()).
  std::function<void(TWordCommunic&)> OnWordWrite;

  office::WordProcessor* WordServer() const { return wordServer_; }
  // The document opened or created last; null before.
  const std::shared_ptr<office::Document>& WordDocServer() const { return wordDocServer_; }

  // Maximises the word processor's window; failures are ignored.
  void MaximizeWindow();
  // Makes the word processor visible and brings it to the front.
  bool ShowWord();
  bool NewDocument();
  // Opens FileName.
  bool OpenDocument();
  // Sets the selection's font, then types the text at the selection of the
  // active document.
  void TypeText(const QString& text, const QString& fontName);
  // Kind 0 the header, 1 the footer, any other the main text: writes the
  // text there (or lets OnWordWrite write), then the selection returns to
  // the main text.
  bool WriteHeaderOrFooter(const QString& text, const QString& fontName, int kind);
  // Kind 0 the header, 1 the footer, 2 (or any other) the main text from
  // its start; ignoring case. Found text becomes the selection.
  bool FindText(const QString& text, int kind);
  // A merge field of that name at the selection of the active document
  // (the second name is Word's and not used).
  void InsertField(const QString& fieldName, const QString& secondName);
  // The merge fields of WordDocServer.
  int FieldCount();
  // Closes WordDocServer without saving.
  bool CloseDocument();
  // Saves WordDocServer under the name, in the format its extension names
  // (office::fileFormatForName).
  void SaveWordDoc(const QString& fileName);

 private:
  std::shared_ptr<office::Document> activeDocument() const;
  std::shared_ptr<office::Document> documentServer() const;
  office::WordProcessor& server() const;

  office::WordProcessor* wordServer_ = nullptr;
  std::shared_ptr<office::Document> wordDocServer_;
};

// Starts a word processor and quits it again: true when it answered; the
// failure to start passes to the caller as office::OfficeError.
bool TestWordServer();

// Whether a word processor can be started and answers; it is quit again.
// Never throws: a missing or broken installation gives false, with the
// reason in the program log.
bool ChkWordConnect(const office::LibreOfficeOptions& options = {});

}  // namespace velmora::core
