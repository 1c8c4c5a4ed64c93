#include "painters1/fendal/fendal_expert1.h"

namespace canvora::painters1 {

}  // namespace canvora::painters1
