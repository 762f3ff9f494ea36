// Fuzz target of the Pascal front end: lexer, parser and compiler.
#include "platform/script/fuzz/front_end_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return velmora::script::fuzz::frontEndInput(data, size, velmora::script::parsePascal);
}
