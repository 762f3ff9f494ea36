#include "desk/dialogs/list_channel_texts.h"

#include "desk/dialogs/placeholder_text.h"
#include "platform/ui/translate.h"

namespace velmora::desk {

namespace {

struct ChannelTexts {
  const char* none;
  const char* some;
  const char* all;
};

ChannelTexts textsOf(ListChannel channel) {
  switch (channel) {
    case ListChannel::EMail:
      return {"Ungeeignet. Keine Adresse ist mittels EMail erreichbar.",
              "%s der Adressen sind nicht per EMail erreichbar, %s sind erreichbar.",
              "Geeignet. Alle Adressen sind per EMail erreichbar."};
    case ListChannel::Phone:
      return {"Ungeeignet. Keine Adresse ist mittels Telefon erreichbar.",
              "%s der Adressen sind nicht per Telefon erreichbar, %s sind erreichbar.",
              "Geeignet. Alle Adressen sind per Telefon erreichbar."};
    case ListChannel::Fax:
      return {"Ungeeignet. Keine Adresse ist mittels Telefax erreichbar.",
              "%s der Adressen sind nicht per Telefax erreichbar, %s sind erreichbar.",
              "Geeignet. Alle Adressen sind per Telefax erreichbar."};
    case ListChannel::Street:
      return {"Ungeeignet. Keine der Adresse hat eine Straßenzuweisung.",
              "%s der Adressen haben keine Straßenzuweisung, %s sind erreichbar.",
              "Geeignet. Alle Adressen haben eine Straßenzuweisung."};
    case ListChannel::City:
      return {"Ungeeignet. Keine der Adresse hat eine Ortszuweisung.",
              "%s der Adressen haben keine Ortszuweisung, %s sind erreichbar.",
              "Geeignet. Alle Adressen haben eine Ortszuweisung."};
    case ListChannel::Zip:
      return {"Ungeeignet. Keine der Adresse hat eine PLZ-Zuweisung.",
              "%s der Adressen haben keine PLZ-Zuweisung, %s sind erreichbar.",
              "Geeignet. Alle Adressen haben eine PLZ-Zuweisung."};
  }
  return {"", "", ""};
}

}  // namespace

QString channelText(ListChannel channel, const ChannelCount& count) {
  const ChannelTexts texts = textsOf(channel);
  if (count.with == 0) return ui::translate(texts.none);
  if (count.without > 0)
    return fillPlaceholders(ui::translate(texts.some), {QString::number(count.without), QString::number(count.with)});
  return ui::translate(texts.all);
}

}  // namespace velmora::desk
