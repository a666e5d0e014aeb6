# What the main build and the fuzz build (tests/fuzz, a project of its own) share, so
# that the core is compiled from the same files with the same Qt strictness in both.

# The timer core's files, relative to core/.
set(KESTROVA_CORE_SOURCES
    Clock.h
    SystemClock.h SystemClock.cpp
    LocalTimeFileProbe.h LocalTimeFileProbe.cpp
    SerialDate.h SerialDate.cpp DateTextReader.h
    LocalDates.h LocalDates.cpp
    RepeatRule.h RepeatRule.cpp
    TimerSchedule.h TimerSchedule.cpp
    Duration.h Duration.cpp
    Refusal.h
    TargetMoment.h TargetMoment.cpp
    TimerControl.h TimerControl.cpp
    Conversions.h Conversions.cpp
    SettingsBacking.h
    SettingsStore.h SettingsStore.cpp
    Profile.h Profile.cpp
    ProfileFields.h ProfileFields.cpp
    modGlobal.h modGlobal.cpp
    CountdownModel.h CountdownModel.cpp
    RemainingTime.h RemainingTime.cpp
    Windows1252.h Windows1252.cpp
    CountdownReport.h CountdownReport.cpp
    SettingsFile.h SettingsFile.cpp
    MessageBoxes.h FileProbe.h FileAccess.h Launcher.h
)

# Qt's strictness defines, for every target.
set(KESTROVA_QT_STRICTNESS
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_USE_QSTRINGBUILDER)
