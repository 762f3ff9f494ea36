#include "core/high/high.h"

#include "platform/low/low.h"

int highValue() { return lowValue() + 1; }
