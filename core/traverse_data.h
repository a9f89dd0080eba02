#pragma once
// The program-wide traverse store: the data-entry window writes its input part, the
// adjustment its result part, the sheet and the plan read it.

#include "core/traverse_store.h"

namespace mirvel {
extern TraverseStore Store;
}
