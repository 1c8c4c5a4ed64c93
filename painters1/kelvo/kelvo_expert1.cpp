#include "painters1/kelvo/kelvo_expert1.h"

namespace canvora::painters1 {

}  // namespace canvora::painters1
