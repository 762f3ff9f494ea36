#pragma once

#include "platform/text/cp1252.h"

#include <cstdint>

// Two reversible scramblers for short texts. Both are stored formats: texts
// scrambled by one deliverable are read by the others, so the constants below
// never change. They hide a text from a casual look; they are no encryption.
namespace velmora::strconv {

using text::AnsiString;

// The running key of strEncrypt/strDecrypt moves on after each byte as
// (key + scrambled byte) * multiplier + addend, modulo 65536.
inline constexpr std::uint16_t kScrambleMultiplier = 40503;
inline constexpr std::uint16_t kScrambleAddend = 29241;

// Each byte XOR the high byte of a running key that starts at the low 16 bits
// of Key. The result has the length of S; strDecrypt(strEncrypt(S, K), K) == S.
AnsiString strEncrypt(const AnsiString& S, int Key);
AnsiString strDecrypt(const AnsiString& S, int Key);

// The substitution alphabets of codieren/DeCodieren: the same 46 characters
// in two orders.
inline constexpr char kCodeSourceAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,-_:;!?+*";
inline constexpr char kCodeTargetAlphabet[] = "Q7M,X2-KD9!UA_R5ZC:*G0NJ8P;WE?3LS+4VHB1.FT6YIO";

// Upper-cases S (a to z only) and replaces each character of the source
// alphabet by the target alphabet's character at the same place; every other
// character stays. The result has the length of S.
AnsiString codieren(const AnsiString& S);
// The reverse: DeCodieren(codieren(S)) is S upper-cased (a to z).
AnsiString DeCodieren(const AnsiString& S);

}  // namespace velmora::strconv
