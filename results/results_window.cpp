#include "results/results_window.h"

namespace mirvel {

TForm3* Form3 = nullptr;

TForm3::TForm3() { Form3 = this; }

}  // namespace mirvel

namespace mirvel {
void ComputationPass() {}
}
