#include "platform/b/b.h"

#include "core/c/c.h"
#include "platform/b/tests/helper.h"
