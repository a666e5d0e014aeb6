#include "platform/QtFileProbe.h"
