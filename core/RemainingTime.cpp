#include "core/RemainingTime.h"
