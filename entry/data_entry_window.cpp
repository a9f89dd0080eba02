#include "entry/data_entry_window.h"

namespace mirvel {

TForm2* Form2 = nullptr;

TForm2::TForm2() { Form2 = this; }

}  // namespace mirvel
