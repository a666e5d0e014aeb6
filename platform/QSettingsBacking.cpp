#include "platform/QSettingsBacking.h"
