#pragma once

// The string conversion routines shared by the desktop program, the import
// engine and the server setup tool.
#include "ztengine/strconv/decimal_text.h"
#include "ztengine/strconv/dot_dates.h"
#include "ztengine/strconv/email_phone.h"
#include "ztengine/strconv/scramblers.h"
#include "ztengine/strconv/text_checks.h"
#include "ztengine/strconv/text_edits.h"
#include "ztengine/strconv/tmp_file.h"
#include "ztengine/strconv/word_routines.h"
