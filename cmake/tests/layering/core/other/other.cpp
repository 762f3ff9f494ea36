#include "platform/low/low.h"

int otherValue() { return lowValue() + 2; }
