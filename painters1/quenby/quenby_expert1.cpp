#include "painters1/quenby/quenby_expert1.h"

namespace canvora::painters1 {

}  // namespace canvora::painters1
