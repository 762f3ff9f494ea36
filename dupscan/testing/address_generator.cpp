#include "dupscan/testing/address_generator.h"

#include <QByteArray>

namespace velmora::dupscan::testing {

namespace {

// cp1252 texts; umlauts and ß as bytes.
const char* const kNames[] = {"M\xFCller",
                              "Schmidt",
                              "Schneider",
                              "Fischer",
                              "Weber",
                              "Meyer",
                              "Wagner",
                              "Becker",
                              "Sch\xE4"
                              "fer",
                              "Koch",
                              "Bauer",
                              "Richter",
                              "Klein",
                              "Wolf",
                              "Schr\xF6"
                              "der",
                              "Neumann",
                              "Schwarz",
                              "Zimmermann",
                              "Braun",
                              "Kr\xFCger",
                              "Hofmann",
                              "Hartmann",
                              "Lange",
                              "Werner",
                              "Krause",
                              "Lehmann",
                              "K\xF6hler",
                              "Maier",
                              "Mayer",
                              "Huber"};
const char* const kForms[] = {" GmbH", " KG", " AG", " & Co. KG", " e.K.", "", " Bau", " Elektro", " Consulting"};
const char* const kSecond[] = {"",
                               "",
                               "",
                               "Vertrieb",
                               "Niederlassung S\xFC"
                               "d",
                               "z. Hd. Frau Lang",
                               "Zentrale"};
const char* const kStreets[] = {
    "Hauptstra\xDF"
    "e",
    "Bahnhofstr.",
    "Gartenweg",
    "Schulstra\xDF"
    "e",
    "Dorfstr.",
    "Am Markt",
    "Lindenallee",
    "\xC4u\xDF"
    "ere Str.",
    "\xD6lm\xFChlweg",
    "Bergstra\xDF"
    "e",
    "Kirchplatz",
    "Waldweg",
    "\xDC"
    "berseering",
    "M\xFChlenweg",
    "Birkenweg",
    "Goethestr.",
    "Schillerstra\xDF"
    "e",
    "Ringstr.",
    "Feldweg",
    "Rosenstra\xDF"
    "e",
    "Industriestr.",
    "Talstr.",
    "Wiesenweg",
    "Eichenweg",
    "Sonnenstr."};
const char* const kCities[] = {"M\xFCnchen",
                               "Berlin",
                               "Hamburg",
                               "K\xF6ln",
                               "Frankfurt am Main",
                               "Stuttgart",
                               "D\xFCsseldorf",
                               "Leipzig",
                               "Dortmund",
                               "Essen",
                               "Bremen",
                               "Dresden",
                               "Hannover",
                               "N\xFCrnberg",
                               "Duisburg",
                               "Bochum",
                               "Wuppertal",
                               "Bielefeld",
                               "Bonn",
                               "M\xFCnster",
                               "\xDC"
                               "berlingen",
                               "\xD6hringen",
                               "Augsburg",
                               "Wiesbaden",
                               "Ulm"};

template <typename T, std::size_t N>
constexpr std::uint32_t count(const T (&)[N]) {
  return N;
}

}  // namespace

std::uint32_t AddressGenerator::draw() {
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return std::uint32_t(state_ >> 33);
}

TDubFields AddressGenerator::next() {
  TDubFields a;
  a.ValFirma = kNames[below(count(kNames))];
  a.ValFirma += kForms[below(count(kForms))];
  a.ValFirma2 = kSecond[below(count(kSecond))];
  const std::uint32_t city = below(count(kCities));
  a.ValStr = kStreets[below(count(kStreets))];
  switch (below(6)) {
    case 0: break;  // no house number
    case 1:
      a.ValStr += ' ';
      a.ValStr += QByteArray::number(1 + below(120));
      a.ValStr += char('a' + below(3));
      break;
    case 2: {
      const std::uint32_t n = 1 + below(60);
      a.ValStr += ' ';
      a.ValStr += QByteArray::number(n);
      a.ValStr += '-';
      a.ValStr += QByteArray::number(n + 2);
      break;
    }
    default:
      a.ValStr += ' ';
      a.ValStr += QByteArray::number(1 + below(150));
      break;
  }
  // Postcodes cluster by city, like real ones; about one in twelve is empty.
  if (below(12) != 0) a.ValPLZ = QByteArray::number(10000 + city * 3600 + below(3600)).right(5);
  a.ValOrt = kCities[city];
  return a;
}

TDubFields AddressGenerator::variant(const TDubFields& address) {
  TDubFields v = address;
  switch (below(6)) {
    case 0:  // a typo in the company name
      if (v.ValFirma.size() > 3) v.ValFirma[1 + below(std::uint32_t(v.ValFirma.size() - 2))] = 'x';
      break;
    case 1:  // the street in upper case, the number glued on
      v.ValStr = v.ValStr.toUpper();
      break;
    case 2:  // no postcode
      v.ValPLZ.clear();
      break;
    case 3:  // another house number
      v.ValStr += 'a';
      break;
    case 4:  // swapped letters in the city
      if (v.ValOrt.size() > 3) std::swap(v.ValOrt[1], v.ValOrt[2]);
      break;
    default: break;  // the same address again
  }
  return v;
}

}  // namespace velmora::dupscan::testing
