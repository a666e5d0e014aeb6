#include "platform/QtLauncher.h"
