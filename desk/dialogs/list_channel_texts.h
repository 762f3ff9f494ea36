#pragma once

#include <QString>

// How well an address list reaches its addresses by one channel (e-mail,
// phone, fax, street, city, ZIP): the counts and the sentence the list
// report shows for them.
namespace velmora::desk {

struct ChannelCount {
  int with = 0;     // addresses that have the value
  int without = 0;  // addresses that lack it
};

struct ListChannelStatistics {
  ChannelCount email, tel, fax, street, zip, city;
};

enum class ListChannel { EMail, Phone, Fax, Street, City, Zip };

// The none-text when no address has the value, the some-text (number
// without first, number with second) when some lack it, else the all-text;
// translated.
QString channelText(ListChannel channel, const ChannelCount& count);

}  // namespace velmora::desk
