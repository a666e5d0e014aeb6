#include "platform/NotifyIcon.h"
