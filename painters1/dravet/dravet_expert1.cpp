#include "painters1/dravet/dravet_expert1.h"

namespace canvora::painters1 {

}  // namespace canvora::painters1
