#include "core/Conversions.h"
