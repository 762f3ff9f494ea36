#include "platform/low/low.h"

int lowValue() { return 1; }
