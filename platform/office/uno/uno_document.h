#pragma once

#include "platform/office/uno/merge_data.h"
#include "platform/office/word_processor.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/uno/Reference.hxx>

namespace velmora::office {

class UnoDocument;
class UnoSession;

// The documents of one word processor, shared with their handles so that
// a document that another one makes (the result of a merge) gets the one
// handle the word processor lists.
struct OpenDocuments {
  std::vector<std::shared_ptr<UnoDocument>> list;
  // The document opened, made or activated last: the active document when
  // the program has no opinion of its own.
  std::weak_ptr<UnoDocument> active;
};

// A Writer document of our soffice. The selection is the view cursor of the
// document's window, so that in a visible document it is where the user
// put the cursor.
class UnoDocument : public Document, public std::enable_shared_from_this<UnoDocument> {
 public:
  UnoDocument(std::shared_ptr<UnoSession> session, std::shared_ptr<OpenDocuments> open,
              const com::sun::star::uno::Reference<com::sun::star::frame::XModel>& model);

  // False once closed, by us or in the program.
  bool isOpen() const;
  bool isDocument(const com::sun::star::uno::Reference<com::sun::star::frame::XModel>& model) const;
  com::sun::star::uno::Reference<com::sun::star::frame::XFrame> frame() const;
  // Marks it as the active document without touching its window.
  void markActive();

  QString name() const override;
  QString filePath() const override;
  bool isModified() const override;
  void activate() override;
  void save() override;
  void saveAs(const QString& filePath, FileFormat format) override;
  void close(bool saveChanges) override;
  void printOut() override;
  void printToFile(const QString& filePath) override;
  QString text(TextArea area) const override;

  void setSelectionArea(TextArea area) override;
  TextArea selectionArea() const override;
  QString selectedText() const override;
  void setSelectionFont(const QString& fontName) override;
  void setSelectionColor(ColorIndex color) override;
  void typeText(const QString& text) override;
  bool findText(const QString& text, TextArea area) override;
  int replaceAll(const QString& search, const QString& replacement) override;

  void insertMergeField(const QString& name) override;
  int mergeFieldCount() const override;
  QStringList mergeFieldNames() const override;
  void setUserField(const QString& name, const QString& value) override;
  QString userField(const QString& name) const override;
  QStringList userFieldNames() const override;
  void insertUserField(const QString& name) override;
  MergeResult mailMerge(const QString& dataFile, const MergeOptions& options) override;
  void linkDataFile(const QString& dataFile) override;
  int recordCount() const override;
  int activeRecord() const override;
  void setActiveRecord(int record) override;

 private:
  // Throws when the document is closed.
  void checkOpen(const QString& what) const;
  com::sun::star::uno::Reference<com::sun::star::text::XTextViewCursor> viewCursor() const;
  // The header or footer story of the page style at the selection in the
  // main text; with create it is switched on when off, without it an empty
  // reference stands for "none".
  com::sun::star::uno::Reference<com::sun::star::text::XText> story(TextArea area, bool create) const;
  // Moves the selection to range (selecting it) in the story area.
  void select(const com::sun::star::uno::Reference<com::sun::star::text::XTextRange>& range, TextArea area);
  // Gives range the font and colour of the selection.
  void applyTypingFormat(const com::sun::star::uno::Reference<com::sun::star::text::XTextRange>& range) const;
  // Puts content in place of the selection and collapses the selection
  // behind it.
  void insertAtSelection(const com::sun::star::uno::Reference<com::sun::star::text::XTextContent>& content);
  void print(const QString& what, const QString& toFile);
  // Points the masters of all merge fields at the merge source (see
  // merge_source.h); the function returned points them back.
  std::function<void()> linkMergeFieldsToMergeSource();
  // Every merge field whose column is among values (by its name in lower
  // case) shows that value; the document's modified state stays.
  void showMergeValues(const QHash<QString, QString>& values);

  std::shared_ptr<UnoSession> session_;
  std::weak_ptr<OpenDocuments> open_;
  com::sun::star::uno::Reference<com::sun::star::frame::XModel> model_;
  com::sun::star::uno::Reference<com::sun::star::text::XTextDocument> textDocument_;
  std::shared_ptr<std::atomic<bool>> disposed_;
  bool closed_ = false;

  TextArea area_ = TextArea::MainText;
  // Where the selection was in the main text while it is in a header or
  // footer.
  com::sun::star::uno::Reference<com::sun::star::text::XTextRange> mainPosition_;
  QString font_;
  std::optional<ColorIndex> color_;

  // The records of the linked data file, and the one the fields show.
  std::optional<MergeRecords> records_;
  int activeRecord_ = 0;
};

}  // namespace velmora::office
