#include "platform/WindowPlacement.h"
