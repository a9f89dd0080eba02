/*
 * Defines a single traverse store that lives until program exit.
 */
#include "app/traverse_data.h"

namespace mirvel {
// Static storage: zeroed before any constructor runs.
TraverseStore Store;
}
