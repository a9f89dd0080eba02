#include "app/main_window.h"

namespace mirvel {

TForm1* Form1 = nullptr;

TForm1::TForm1() { Form1 = this; }

}  // namespace mirvel
