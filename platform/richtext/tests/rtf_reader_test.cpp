#include "platform/richtext/rtf_reader.h"

#include <gtest/gtest.h>

TEST(RtfReader, Placeholder) {}
