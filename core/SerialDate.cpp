#include "core/SerialDate.h"
