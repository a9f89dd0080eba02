#include "app/about_window.h"

namespace mirvel {

TForm5* Form5 = nullptr;

TForm5::TForm5() { Form5 = this; }

}  // namespace mirvel
