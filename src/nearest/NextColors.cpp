#include "nearest/NextColors.h"
