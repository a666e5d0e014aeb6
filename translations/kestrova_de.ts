<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>kestrova::CommandLine</name>
    <message>
        <source>%1 is missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>cannot reach the session bus: %1</source>
        <translation>der Sitzungsbus ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>cannot read the settings store %1: %2</source>
        <translation>der Einstellungsspeicher %1 ist nicht lesbar: %2</translation>
    </message>
    <message>
        <source>Give --remaining or --watch, not both.</source>
        <translation>Geben Sie --remaining oder --watch an, nicht beides.</translation>
    </message>
    <message>
        <source>The option &apos;--%1&apos; goes with --remaining or --watch.</source>
        <translation>Die Option „--%1“ gehört zu --remaining oder --watch.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>„%1 --help“ zeigt mehr Informationen.</translation>
    </message>
    <message>
        <source>could not write the output.</source>
        <translation>die Ausgabe ließ sich nicht schreiben.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --form: give 1, 2, 3 or 4.</source>
        <translation>Ungültiger Wert „%1“ für --form: erlaubt sind 1, 2, 3 oder 4.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --timer: give 0 to 9.</source>
        <translation>Ungültiger Wert „%1“ für --timer: erlaubt sind 0 bis 9.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --repeat: give a rule such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>Ungültiger Wert „%1“ für --repeat: geben Sie eine Regel an wie daily, weekly:fri, monthly, yearly oder every:2w.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --heads-up: give 0 to %2 minutes.</source>
        <translation>Ungültiger Wert „%1“ für --heads-up: erlaubt sind 0 bis %2 Minuten.</translation>
    </message>
    <message>
        <source>The command &apos;%1&apos; takes no option &apos;%2&apos;.</source>
        <translation>Der Befehl „%1“ kennt keine Option „%2“.</translation>
    </message>
    <message>
        <source>Say when: set WHEN.</source>
        <translation>Sagen Sie, wann: set WHEN.</translation>
    </message>
    <message>
        <source>Say which timer: select N.</source>
        <translation>Sagen Sie, welcher Timer: select N.</translation>
    </message>
    <message>
        <source>Bad timer &apos;%1&apos;: give 0 to 9.</source>
        <translation>Ungültiger Timer „%1“: erlaubt sind 0 bis 9.</translation>
    </message>
    <message>
        <source>Bad number of minutes &apos;%1&apos;.</source>
        <translation>Ungültige Anzahl Minuten „%1“.</translation>
    </message>
    <message>
        <source>%1 takes nothing after it.</source>
        <translation>Nach %1 darf nichts folgen.</translation>
    </message>
    <message>
        <source>Give a command.</source>
        <translation>Geben Sie einen Befehl an.</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;.</source>
        <translation>Unbekannter Befehl „%1“.</translation>
    </message>
    <message>
        <source>Kestrova needs a desktop: no display was found.</source>
        <translation>Kestrova braucht eine Arbeitsumgebung: Es wurde keine Anzeige gefunden.</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>es ist keine Datei</translation>
    </message>
</context>
<context>
    <name>kestrova::CountingLabel</name>
    <message>
        <source>Time left</source>
        <translation>Verbleibende Zeit</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopAlarmNotifier</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>5 Min. schlummern</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Schlummern</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopIntegration</name>
    <message>
        <source>Timers</source>
        <translation>Timer-Liste</translation>
    </message>
    <message numerus="yes">
        <source>%n alarms while Kestrova was not running</source>
        <translation>
            <numerusform>%n Alarm, während Kestrova nicht lief</numerusform>
            <numerusform>%n Alarme, während Kestrova nicht lief</numerusform>
        </translation>
    </message>
    <message>
        <source>No timer is counting</source>
        <translation>Kein Timer läuft</translation>
    </message>
</context>
<context>
    <name>kestrova::Refusal</name>
    <message>
        <source>Error with update time, enter a value between 0 and 30.</source>
        <translation>Fehler im Aktualisierungsintervall: Geben Sie einen Wert von 0 bis 30 ein.</translation>
    </message>
    <message>
        <source>Error with custom date, re-enter in the correct format.</source>
        <translation>Fehler im Datum: Bitte im richtigen Format neu eingeben.</translation>
    </message>
    <message>
        <source>Error with custom date, maximum 68 years in the future.</source>
        <translation>Fehler im Datum: höchstens 68 Jahre in der Zukunft.</translation>
    </message>
    <message>
        <source>There is no timer %1: the timers are 0 to 9.</source>
        <translation>Es gibt keinen Timer %1: Die Timer sind 0 bis 9.</translation>
    </message>
    <message>
        <source>Error with repeat: %1</source>
        <translation>Fehler in der Wiederholung: %1</translation>
    </message>
    <message>
        <source>Could not save the settings.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Kestrova is not ready yet.</source>
        <translation>Kestrova ist noch nicht bereit.</translation>
    </message>
    <message>
        <source>The options dialog is open: choose the timer there, or close the dialog and try again.</source>
        <translation>Die Einstellungen sind geöffnet: Wählen Sie den Timer dort oder schließen Sie das Fenster und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The running Kestrova did not take the command: %1</source>
        <translation>Das laufende Kestrova hat den Befehl nicht angenommen: %1</translation>
    </message>
    <message>
        <source>No running Kestrova answered.</source>
        <translation>Kein laufendes Kestrova hat geantwortet.</translation>
    </message>
</context>
<context>
    <name>kestrova::RemainingTime</name>
    <message numerus="yes">
        <source>%n day(s),  </source>
        <translation>
            <numerusform>%n Tag,  </numerusform>
            <numerusform>%n Tage,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s),  </source>
        <translation>
            <numerusform>%n Stunde,  </numerusform>
            <numerusform>%n Stunden,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s),  </source>
        <translation>
            <numerusform>%n Minute,  </numerusform>
            <numerusform>%n Minuten,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)!</source>
        <translation>
            <numerusform>%n Sekunde!</numerusform>
            <numerusform>%n Sekunden!</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrova::SettingsFile</name>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Oje …</translation>
    </message>
    <message>
        <source>Exporting will erase any old data in the file &apos;countdown.kst&apos;.  Are You sure you want to do this?</source>
        <translation>Beim Exportieren gehen alle alten Daten in der Datei „countdown.kst“ verloren. Möchten Sie das wirklich?</translation>
    </message>
    <message>
        <source>Done exporting to file &apos;countdown.kst&apos;, click the Edit Button to edit the file now.</source>
        <translation>In die Datei „countdown.kst“ exportiert. Klicken Sie auf „Bearbeiten“, um sie jetzt zu bearbeiten.</translation>
    </message>
    <message>
        <source>Exported!</source>
        <translation>Exportiert!</translation>
    </message>
    <message>
        <source>Importing will overwrite any settings currently in the registry.  Are You sure you want to do this?</source>
        <translation>Beim Importieren werden alle gespeicherten Einstellungen überschrieben. Möchten Sie das wirklich?</translation>
    </message>
    <message>
        <source>Done importing from file &apos;countdown.kst&apos;.</source>
        <translation>Aus der Datei „countdown.kst“ importiert.</translation>
    </message>
    <message>
        <source>Imported!</source>
        <translation>Importiert!</translation>
    </message>
    <message>
        <source>File &apos;coundown.kst&apos; was found in the current directory.  Would you like to load settings from this file?</source>
        <translation>Im aktuellen Ordner liegt die Datei „countdown.kst“. Möchten Sie die Einstellungen daraus laden?</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist, try exporting some settings first.</source>
        <translation>Die Datei gibt es nicht. Exportieren Sie zuerst Einstellungen.</translation>
    </message>
    <message>
        <source>Could not write the file &apos;countdown.kst&apos;.</source>
        <translation>Die Datei „countdown.kst“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Could not read the file &apos;countdown.kst&apos;.</source>
        <translation>Die Datei „countdown.kst“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Could not save the settings; none of them were imported.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden; keine wurde importiert.</translation>
    </message>
    <message>
        <source>Could not start a text editor for &apos;countdown.kst&apos;.</source>
        <translation>Für „countdown.kst“ ließ sich kein Texteditor starten.</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerControl</name>
    <message>
        <source>&apos;%1&apos; is no rule; give one such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>„%1“ ist keine Regel; geben Sie eine an wie daily, weekly:fri, monthly, yearly oder every:2w.</translation>
    </message>
    <message>
        <source>a heads-up of %1 minutes; give 0 to %2.</source>
        <translation>eine Vorwarnung von %1 Minuten; erlaubt sind 0 bis %2.</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerSchedule</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time left before a target, as in &quot;2 hours 5 minutes left&quot;.</extracomment>
        <translation>noch %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmAbout</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Systeminformationen sind derzeit nicht verfügbar</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über …</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Written to answer one question at a glance: how long until the day that matters? Kestrova counts down, and does little else.</source>
        <translation>Geschrieben, um eine Frage auf einen Blick zu beantworten: Wie lange noch bis zu dem Tag, auf den es ankommt? Kestrova zählt herunter und tut sonst wenig.</translation>
    </message>
    <message>
        <source>Tick, the alarm clock who keeps Kestrova&apos;s time, says hello.</source>
        <translation>Tick, der Wecker, der für Kestrova die Zeit hält, sagt Hallo.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminfo …</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number, as in &quot;Version 1.5.7&quot;.</extracomment>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmCountdown</name>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Einstellen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>System Tray Popup</source>
        <translation>Menü im Systembereich</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen …</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Configure...</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über …</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>kestrova::frmOptions</name>
    <message>
        <source>Repeat:</source>
        <translation>Wiederholen:</translation>
    </message>
    <message>
        <source>Heads-up:</source>
        <translation>Vorwarnung:</translation>
    </message>
    <message>
        <source>Heads-up (minutes):</source>
        <translation>Vorwarnung (Minuten):</translation>
    </message>
    <message>
        <source>When the target comes back: never, daily, weekly (or weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 puts Feb 29 on Mar 1 in other years), every:3d or every:2w. Choose one or type one.</source>
        <translation>Wann das Ziel wiederkehrt: never, daily, weekly (oder weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 legt den 29. Februar in anderen Jahren auf den 1. März), every:3d oder every:2w. Auswählen oder eintippen.</translation>
    </message>
    <message>
        <source>A notification this many minutes before the target, 1 to 1440; none for no heads-up.</source>
        <translation>Eine Benachrichtigung so viele Minuten vor dem Ziel, 1 bis 1440; none für keine Vorwarnung.</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Oje …</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Titlebar Text:</source>
        <translation>Fenstertitel:</translation>
    </message>
    <message>
        <source>Form titlebar text.  Max 255 characters.</source>
        <translation>Text der Titelleiste. Höchstens 255 Zeichen.</translation>
    </message>
    <message>
        <source>Form Title:</source>
        <translation>Überschrift:</translation>
    </message>
    <message>
        <source>Form title text.  Max 255 characters.</source>
        <translation>Überschrift im Fenster. Höchstens 255 Zeichen.</translation>
    </message>
    <message>
        <source>Custom Date:</source>
        <translation>Zieldatum:</translation>
    </message>
    <message>
        <source>A date, in the format of MM/DD/YYYY hh:mm:ss AM, or a time from now: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</source>
        <translation>Ein Datum im Format MM/DD/YYYY hh:mm:ss AM oder eine Zeit ab jetzt: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</translation>
    </message>
    <message>
        <source>Alarm Message:</source>
        <translation>Alarmtext:</translation>
    </message>
    <message>
        <source>Celebration text for when it hits zero.  Max 255 characters.</source>
        <translation>Der Jubeltext, wenn die Zeit abgelaufen ist. Höchstens 255 Zeichen.</translation>
    </message>
    <message>
        <source>Update Interval (s):</source>
        <translation>Aktualisierung (s):</translation>
    </message>
    <message>
        <source>A number of seconds between countdown updates.  0 to 30 seconds.</source>
        <translation>Sekunden zwischen zwei Aktualisierungen der Anzeige, 0 bis 30.</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>Bearbei&amp;ten</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Einstellungen:</translation>
    </message>
    <message>
        <source>Pick a timer, any timer.</source>
        <translation>Wählen Sie einen Timer, ganz gleich welchen.</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Start in tray? </source>
        <translation>Minimiert starten? </translation>
    </message>
    <message>
        <source>Changed outside: %1</source>
        <translation>Von außen geändert: %1</translation>
    </message>
    <message>
        <source>The target was set to %1 outside this dialog. Apply or OK saves the date typed here instead.</source>
        <translation>Das Ziel wurde außerhalb dieses Fensters auf %1 gesetzt. „Übernehmen“ oder „OK“ speichert stattdessen das hier eingegebene Datum.</translation>
    </message>
</context>
</TS>
