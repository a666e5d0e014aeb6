#include "core/modGlobal.h"
