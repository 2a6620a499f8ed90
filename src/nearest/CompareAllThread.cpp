#include "nearest/CompareAllThread.h"
