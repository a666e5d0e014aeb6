#pragma once

namespace kestrova {

class Clock;
class SettingsStore;
class MessageBoxes;
class FileProbe;
class FileAccess;
class Launcher;
class Clipboard;
class NotifyIcon;
class SysInfoFinder;
class AlarmSound;
class AlarmNotifier;

/// Everything outside the process that the windows reach, passed in so that
/// tests can put fakes in place. None of it is owned.
struct Services
{
    /// "Now", for the countdown, the 68-year rule and the update timer's alignment.
    const Clock &clock;
    SettingsStore &store;
    MessageBoxes &messages;
    FileProbe &files;
    FileAccess &fileAccess;
    Launcher &launcher;
    Clipboard &clipboard;
    NotifyIcon &notifyIcon;
    SysInfoFinder &sysInfo;
    /// The alarm's sound; none leaves the alarm silent.
    AlarmSound *alarmSound = nullptr;
    /// The alarm's desktop notification; without one the tray icon's balloon says it.
    AlarmNotifier *alarmNotifier = nullptr;
};

} // namespace kestrova
