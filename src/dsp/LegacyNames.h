#pragma once
/// Names in the library are UTF-8 text, whichever program writes them. Editors before this one
/// stored preset names as the processor's code page (GBK bytes in a text column), which every
/// other reader shows garbled; such a name (not UTF-8, but whole GBK) is turned into UTF-8 once,
/// when the library opens. A name that is neither is left as it is.

#include <sqlite3.h>

#include <span>
#include <string>

namespace orvx {

/// Converts the NAME column of `tables` (each with ID and NAME) in one transaction, taken only when
/// a name needs it; a row changed meanwhile by another program is left alone. Returns the number of
/// names converted, or -1 with `*error` set.
int ConvertGbkNames(sqlite3* db, std::span<const char* const> tables, std::string* error);

}  // namespace orvx
