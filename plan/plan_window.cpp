#include "plan/plan_window.h"

namespace mirvel {

TForm4* Form4 = nullptr;

TForm4::TForm4() { Form4 = this; }

}  // namespace mirvel

namespace mirvel {
void PreparePlanWindow() {}
}
