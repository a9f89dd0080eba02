/*
 * Defines the global store and its source path, which starts empty.
 */
#include "core/traverse_data.h"

namespace mirvel {
TraverseStore Store;
std::string StoreSourcePath;
}  // namespace mirvel
