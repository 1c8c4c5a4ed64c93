#include "painters1/jembre/jembre_expert1.h"

namespace canvora::painters1 {

}  // namespace canvora::painters1
