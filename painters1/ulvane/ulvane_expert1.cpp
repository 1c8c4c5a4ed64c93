#include "painters1/ulvane/ulvane_expert1.h"

namespace canvora::painters1 {

}  // namespace canvora::painters1
