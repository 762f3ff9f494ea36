#pragma once

#include <QByteArrayView>

// The lexical layer of RTF: braces, control words with their numeric
// parameter, control symbols, \'xx bytes, \binN data and runs of text bytes.
// It knows nothing of destinations or formatting; the reader gives the tokens
// their meaning. One pass over the input, no copies of it.
namespace velmora::richtext::detail {

struct RtfToken {
  enum Kind {
    End,            // no more input
    GroupOpen,      // {
    GroupClose,     // }
    ControlWord,    // \word or \wordN; name in text
    ControlSymbol,  // \ followed by one non-letter (\~ \- \_ \* \: \| ...); the character in symbol
    Text,           // bytes that are plain text (escaped \\ \{ \} arrive as text of one byte)
    HexByte,        // \'xx; the value in byte
    Binary,         // the N bytes after \binN, in text
  };
  Kind kind = End;
  QByteArrayView text;
  int parameter = 0;
  bool hasParameter = false;
  char symbol = 0;
  unsigned char byte = 0;
  qsizetype offset = 0;  // where the token starts in the input
};

class RtfTokenizer {
 public:
  explicit RtfTokenizer(QByteArrayView input) : input_(input) {}

  // The next token. Line breaks between tokens are no text and are dropped,
  // except that a backslash before a line break is \par, as the format says.
  // A \binN whose N exceeds the rest of the input gives the rest.
  RtfToken next();

 private:
  RtfToken controlSequence(qsizetype start);

  QByteArrayView input_;
  qsizetype position_ = 0;
  qsizetype pendingBinary_ = -1;  // bytes of \bin data that follow the current position
};

}  // namespace velmora::richtext::detail
