// The control connection's reader: netstring framing over arbitrary pieces,
// and the messages read from the frames.
#include "platform/telephony/ctrl_message.h"
#include "platform/telephony/netstring.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace velmora::telephony {
namespace {

// One stream and what is expected after all of it was fed, read with a limit of 64 bytes; pending
// counts the bytes still held.
struct FramingCase {
  const char* name;
  QByteArray stream;
  QList<QByteArray> frames;
  bool failed;
  qsizetype pending;
};

class NetstringFraming : public ::testing::TestWithParam<FramingCase> {};

TEST_P(NetstringFraming, GivesTheSameFramesWhateverTheSplit) {
  const FramingCase& c = GetParam();
  // Pieces of 1, 2 and 5 bytes split lengths, payloads and closing commas at different places;
  // size + 1 feeds the whole stream at once.
  for (qsizetype chunk : {qsizetype(1), qsizetype(2), qsizetype(5), c.stream.size() + 1}) {
    SCOPED_TRACE(chunk);
    NetstringDecoder decoder(64);
    QList<QByteArray> frames;
    // Feeding goes on after a failure, so the comparison also shows that nothing from behind the
    // fault is handed out, as with the good second frame of "3:abc;3:def,".
    for (qsizetype at = 0; at < c.stream.size(); at += chunk) frames += decoder.feed(c.stream.mid(at, chunk));
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(decoder.failed(), c.failed);
    EXPECT_EQ(decoder.pending(), c.pending);
  }
}

// In "3:abc,4:ab" the first frame is handed out and the 4 bytes "4:ab" wait. "65:" fails on its
// value, over the limit of 64; "1234567" fails without a ':' because 64 has two digits and a third
// cannot belong to an allowed length. Failed streams hold nothing back, so pending is 0.
const FramingCase framingCases[] = {
    {"OneFrame", "5:hello,", {"hello"}, false, 0},
    {"EmptyPayload", "0:,", {""}, false, 0},
    {"TwoFramesBackToBack", "3:abc,2:{},", {"abc", "{}"}, false, 0},
    {"PayloadHoldsDelimiters", "7:1:a,2:,,", {"1:a,2:,"}, false, 0},
    {"IncompleteFrameWaits", "3:abc,4:ab", {"abc"}, false, 4},
    {"LengthAloneWaits", "12", {}, false, 2},
    {"MissingComma", "3:abc;3:def,", {}, true, 0},
    {"FrameAfterGoodOneBroken", "1:a,x:b,", {"a"}, true, 0},
    {"LeadingZero", "03:abc,", {}, true, 0},
    {"NoDigits", ":abc,", {}, true, 0},
    {"LongerThanAllowed", "65:", {}, true, 0},
    {"EndlessDigits", "1234567", {}, true, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, NetstringFraming, ::testing::ValuesIn(framingCases), velmora::testing::caseName);

TEST(NetstringFraming, FailedDecoderIgnoresLaterBytes) {
  NetstringDecoder decoder;
  decoder.feed("x");
  ASSERT_TRUE(decoder.failed());
  EXPECT_TRUE(decoder.feed("3:abc,").isEmpty());
}

TEST(NetstringFraming, EncodedPayloadDecodesToItself) {
  // The payload has 12 bytes and holds ':' and ',' itself, so the length alone must decide where
  // it ends. The empty payload behind it travels as "0:,".
  const QByteArray payload("{\"a\":\"1:b,\"}");
  NetstringDecoder decoder;
  EXPECT_EQ(encodeNetstring(payload), QByteArray("12:") + payload + ',');
  EXPECT_EQ(decoder.feed(encodeNetstring(payload) + encodeNetstring({})), (QList<QByteArray>{payload, {}}));
}

// Fields that a message does not carry are expected empty or false.
struct MessageCase {
  const char* name;
  QByteArray payload;
  CtrlMessage::Kind kind;
  QString type;
  QString peerUri;
  QString param;
  bool ok;
  QString token;
};

class CtrlMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(CtrlMessages, AreReadByKind) {
  const MessageCase& c = GetParam();
  const CtrlMessage message = parseCtrlMessage(c.payload);
  EXPECT_EQ(message.kind, c.kind);
  EXPECT_EQ(message.type, c.type);
  EXPECT_EQ(message.peerUri, c.peerUri);
  EXPECT_EQ(message.param, c.param);
  EXPECT_EQ(message.ok, c.ok);
  EXPECT_EQ(message.token, c.token);
  // An error text must be there for Invalid messages and for no others.
  EXPECT_EQ(message.error.isEmpty(), c.kind != CtrlMessage::Kind::Invalid);
}

using Kind = CtrlMessage::Kind;
// An Invalid message passes on none of its fields: EventWithoutType has a peeruri and
// NeitherEventNorResponse a type, yet both are expected empty.
const MessageCase messageCases[] = {
    {"Incoming",
     R"({"event":true,"class":"call","type":"CALL_INCOMING","accountaor":"sip:1@h","direction":"incoming",)"
     R"("peeruri":"sip:4930111222@127.0.0.1:5071","id":"c1","param":"sip:4930111222@127.0.0.1:5071"})",
     Kind::Event, "CALL_INCOMING", "sip:4930111222@127.0.0.1:5071", "sip:4930111222@127.0.0.1:5071", false, ""},
    {"ClosedWithReason", R"({"event":true,"type":"CALL_CLOSED","peeruri":"sip:2@h","param":"486 Busy Here"})",
     Kind::Event, "CALL_CLOSED", "sip:2@h", "486 Busy Here", false, ""},
    {"ResponseOk", R"({"response":true,"ok":true,"data":"","token":"7"})", Kind::Response, "", "", "", true, "7"},
    {"ResponseFailed", R"({"response":true,"ok":false,"data":"no call","token":"8"})", Kind::Response, "", "", "",
     false, "8"},
    {"EventWithoutType", R"({"event":true,"peeruri":"sip:2@h"})", Kind::Invalid, "", "", "", false, ""},
    {"NeitherEventNorResponse", R"({"type":"CALL_CLOSED"})", Kind::Invalid, "", "", "", false, ""},
    {"NotAnObject", R"(["CALL_CLOSED"])", Kind::Invalid, "", "", "", false, ""},
    {"NotJson", R"({"event":true,)", Kind::Invalid, "", "", "", false, ""},
};
INSTANTIATE_TEST_SUITE_P(Table, CtrlMessages, ::testing::ValuesIn(messageCases), velmora::testing::caseName);

TEST(CtrlMessages, CommandCarriesTokenAndParamsOnlyWhenGiven) {
  const QJsonObject dial = QJsonDocument::fromJson(ctrlCommand("dial", "sip:1@h", "3")).object();
  EXPECT_EQ(dial.value("command").toString(), "dial");
  EXPECT_EQ(dial.value("params").toString(), "sip:1@h");
  EXPECT_EQ(dial.value("token").toString(), "3");
  // Without a parameter the key is left out altogether rather than sent as an empty string.
  EXPECT_FALSE(QJsonDocument::fromJson(ctrlCommand("hangup", {}, "4")).object().contains("params"));
  // Quotes in a parameter stay inside the JSON string.
  EXPECT_EQ(
      QJsonDocument::fromJson(ctrlCommand("dial", "a\",\"command\":\"quit", "5")).object().value("command").toString(),
      "dial");
}

struct UriCase {
  const char* name;
  QString uri;
  QString number;
};
class CallerNumbers : public ::testing::TestWithParam<UriCase> {};
TEST_P(CallerNumbers, ComeFromTheUserPart) { EXPECT_EQ(numberFromSipUri(GetParam().uri), GetParam().number); }
// A number is digits with an optional plus at the front. "49+30" and "anna" give an empty result,
// as does an address without '@'; port, URI parameters and the display name around the address are
// ignored.
const UriCase uriCases[] = {
    {"Plain", "sip:4930111222@127.0.0.1:5071", "4930111222"},
    {"Bracketed", "\"Anna\" <sip:4930111222@example.org>;tag=1", "4930111222"},
    {"International", "sips:+4930111222@example.org", "+4930111222"},
    {"UriParams", "sip:030123@h;user=phone", "030123"},
    {"NamedUser", "sip:anna@example.org", ""},
    {"PlusInside", "sip:49+30@h", ""},
    {"NoUserPart", "sip:example.org", ""},
    {"Empty", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Table, CallerNumbers, ::testing::ValuesIn(uriCases), velmora::testing::caseName);

// The status is a three-digit number at the start, blanks aside. 0 means none: "4860 odd" must not
// be cut to 486.
TEST(CtrlMessages, SipStatusStartsTheReason) {
  EXPECT_EQ(sipStatusOf("486 Busy Here"), 486);
  EXPECT_EQ(sipStatusOf(" 404 Not Found"), 404);
  EXPECT_EQ(sipStatusOf("Connection reset by peer"), 0);
  EXPECT_EQ(sipStatusOf("4860 odd"), 0);
  EXPECT_EQ(sipStatusOf(""), 0);
}

}  // namespace
}  // namespace velmora::telephony
