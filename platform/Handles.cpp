#include "platform/Handles.h"
