#include "ui/main/TrayIcon.h"
