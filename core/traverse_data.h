#pragma once
// The program-wide traverse store: the data-entry window writes its input part, the
// adjustment its result part, the sheet and the plan read it.

#include <string>

#include "core/traverse_store.h"

namespace mirvel {
extern TraverseStore Store;
// The file the store's data set was read from or last saved to, as the user chose it
// (a UTF-8 path); empty for a data set typed in or taken from the sample. Set by the
// data entry's hand-over with the data; exported files and pages are named after it.
extern std::string StoreSourcePath;
}  // namespace mirvel
