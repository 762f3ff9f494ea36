#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The word processor as the program drives it: the running program, its
// open documents and their windows, in each document one selection at
// which text and fields are written, and mail merges of a document with a
// data file. Every operation throws OfficeError
// (platform/office/office_error.h) when the word processor fails; none of
// them shows anything to the user by itself.
//
// One WordProcessor and its documents are used by one thread at a time.
namespace velmora::office {

// File formats a document is saved in.
enum class FileFormat {
  Odt,   // OpenDocument text
  Docx,  // Word 2007 and later
  Doc,   // Word 97-2003
  Rtf,   // Rich Text Format
  Pdf,   // a PDF copy; the document itself keeps its file and format
};

// The three stories of a document that the selection can be in: the header
// and footer of the page style at the selection, and the main text.
enum class TextArea { Header, Footer, MainText };

enum class WindowState { Normal, Maximized, Minimized };

// The font colours by their numbers in Word (wdColorIndex), so that callers
// write "white text" the way the letter templates do.
enum class ColorIndex {
  Auto = 0,
  Black = 1,
  Blue = 2,
  Turquoise = 3,
  BrightGreen = 4,
  Pink = 5,
  Red = 6,
  Yellow = 7,
  White = 8
};

struct OpenOptions {
  // Opens the file as plain text in code page 1252, one paragraph a line,
  // whatever its name: the ";"-separated merge data file opens so, with the
  // column names in its first paragraph. Otherwise the format is found from
  // the file's content.
  bool plainText = false;
  bool readOnly = false;
};

// Where a mail merge puts its letters. Printing a merge goes through a new
// document (printOut of the result): merged straight onto a printer the
// program prints blank pages.
enum class MergeDestination {
  NewDocument,  // one new document with a letter per record; it becomes the active document
  Files,        // one file per record in a folder of the merge's own
};

struct MergeOptions {
  MergeDestination destination = MergeDestination::NewDocument;
  // Files: an existing empty folder, so that no merge mixes its letters
  // with another's, and the format of the letters.
  QString outputFolder;
  FileFormat format = FileFormat::Pdf;
};

class Document;

struct MergeResult {
  std::shared_ptr<Document> document;  // NewDocument
  QStringList files;                   // Files: full paths, in the order of the records
};

class Document {
 public:
  virtual ~Document() = default;

  // The file name without folder ("Brief.docx"), or the title of a document
  // that was never saved.
  virtual QString name() const = 0;
  // The full path of the document's file; empty for a document never saved.
  virtual QString filePath() const = 0;
  virtual bool isModified() const = 0;
  // Makes this the active document (and its window the front window).
  virtual void activate() = 0;

  // Saves under the document's own file in its own format; a document
  // without a file cannot be saved so (saveAs).
  virtual void save() = 0;
  // Saves under filePath in the format, replacing an existing file. Except
  // for Pdf the document is that file from now on.
  virtual void saveAs(const QString& filePath, FileFormat format) = 0;
  // Closes the document, saving it first when asked to; the handle is dead
  // afterwards (every further call throws).
  virtual void close(bool saveChanges) = 0;
  // Prints the whole document on the word processor's active printer and
  // returns when the job is handed to the printing system.
  virtual void printOut() = 0;
  // Prints the whole document into a file (PDF or PostScript, as the
  // printing system writes it) instead of onto a printer.
  virtual void printToFile(const QString& filePath) = 0;

  // The text of a story, paragraphs separated by "\n", fields by what they
  // show. The header or footer of a page style without one is empty.
  virtual QString text(TextArea area) const = 0;

  // The selection. It starts collapsed at the start of the main text.
  // Moving it into the header or footer switches that on for the page
  // style at the selection (as Word's header view does) and puts it at the
  // end of that story; back in the main text it is where it was before.
  virtual void setSelectionArea(TextArea area) = 0;
  virtual TextArea selectionArea() const = 0;
  virtual QString selectedText() const = 0;
  // Font name and colour of the selection and of everything typed or
  // inserted at it from now on.
  virtual void setSelectionFont(const QString& fontName) = 0;
  virtual void setSelectionColor(ColorIndex color) = 0;
  // Replaces the selection by the text ("\n" starts a new paragraph); the
  // selection is collapsed behind it.
  virtual void typeText(const QString& text) = 0;

  // Searches forward from the start of the story, ignoring case, without
  // whole-word or pattern matching and without wrapping. Found: the found
  // text becomes the selection (in that story) and the result is true; not
  // found, the selection stays.
  virtual bool findText(const QString& text, TextArea area) = 0;
  // Replaces every occurrence of search (case-sensitive) in all three
  // stories of every page style; the number replaced.
  virtual int replaceAll(const QString& search, const QString& replacement) = 0;

  // Mail-merge fields: a field that a merge fills from the data column of
  // that name, inserted at the selection (the selection is collapsed
  // behind it). Before a merge it shows its name as "<Name>".
  virtual void insertMergeField(const QString& name) = 0;
  // The merge fields of all stories.
  virtual int mergeFieldCount() const = 0;
  // Their column names, each once, sorted.
  virtual QStringList mergeFieldNames() const = 0;

  // User fields: named values of the document, shown where a field of that
  // name is inserted. Setting a value updates every field showing it.
  virtual void setUserField(const QString& name, const QString& value) = 0;
  // The value; empty when the document has no user field of that name.
  virtual QString userField(const QString& name) const = 0;
  virtual QStringList userFieldNames() const = 0;
  // Inserts a field showing the user field (which must be set before).
  virtual void insertUserField(const QString& name) = 0;

  // Merges the document with a data file: ";"-separated, code page 1252,
  // the column names in its first line and a record in each further line.
  // Every merge field shows its column's value of the record; a column that
  // is empty leaves its paragraph in place. The records are merged in the
  // order of the file. The document itself stays as it is.
  virtual MergeResult mailMerge(const QString& dataFile, const MergeOptions& options) = 0;

  // Links the document to a data file (as for mailMerge) to go through its
  // records: every merge field shows its column's value of the active
  // record, the first one after linking; a field whose column the file
  // lacks keeps what it shows. Linking another file replaces the link;
  // the document counts as modified only when it was before.
  virtual void linkDataFile(const QString& dataFile) = 0;
  // The records of the linked file; 0 while none is linked.
  virtual int recordCount() const = 0;
  // The active record, from 1; 0 while no file is linked or it has no
  // records.
  virtual int activeRecord() const = 0;
  // Shows the record (1 to recordCount()); another number throws.
  virtual void setActiveRecord(int record) = 0;
};

// A document's window. A hidden document has one too; its states then
// have no effect on the screen.
class Window {
 public:
  virtual ~Window() = default;
  virtual QString caption() const = 0;
  virtual WindowState state() const = 0;
  // Returns when the window has the state, or (on a screen whose window
  // manager does not carry it out) after a few seconds.
  virtual void setState(WindowState state) = 0;
  virtual void activate() = 0;
  virtual std::shared_ptr<Document> document() = 0;
};

class WordProcessor {
 public:
  virtual ~WordProcessor() = default;

  // The program's version, e.g. "7.4.7.2".
  virtual QString version() const = 0;

  // Whether documents are shown on the screen. Documents opened or made
  // while it is off are loaded without a window on the screen. A word
  // processor started without a screen (headless) cannot be made visible.
  virtual bool isVisible() const = 0;
  virtual void setVisible(bool visible) = 0;
  // The state of the active window (Normal when there is none).
  virtual WindowState windowState() const = 0;
  virtual void setWindowState(WindowState state) = 0;
  // Brings the word processor's active window to the front.
  virtual void activate() = 0;

  // The printers of the printing system, and the one that printOut uses
  // (the system's default until set). Setting a name that is not among
  // them throws.
  virtual QStringList printers() const = 0;
  virtual QString activePrinter() const = 0;
  virtual void setActivePrinter(const QString& printerName) = 0;
  // Shows the print dialog for the active document (needs a visible word
  // processor).
  virtual void showPrintDialog() = 0;

  // The open documents in the order they were opened, 1-based; a handle
  // stays the same object for as long as its document is open.
  virtual int documentCount() const = 0;
  virtual std::shared_ptr<Document> document(int index) = 0;
  // The open document with that name (Document::name, compared without
  // regard to case); null when none.
  virtual std::shared_ptr<Document> findDocument(const QString& name) = 0;
  // The document opened, made or activated last; null when none is open.
  virtual std::shared_ptr<Document> activeDocument() = 0;
  // Opens a file; it becomes the active document. A missing or unreadable
  // file and a file that is no text document throw.
  virtual std::shared_ptr<Document> openDocument(const QString& filePath, const OpenOptions& options = {}) = 0;
  // A new empty document; it becomes the active document.
  virtual std::shared_ptr<Document> newDocument() = 0;

  virtual int windowCount() const = 0;
  virtual std::shared_ptr<Window> window(int index) = 0;

  // Closes every document without saving and ends the program. Every other
  // call throws afterwards.
  virtual void quit() = 0;
};

}  // namespace velmora::office
