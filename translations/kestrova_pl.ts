<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>kestrova::CommandLine</name>
    <message>
        <source>%1 is missing</source>
        <translation>brak %1</translation>
    </message>
    <message>
        <source>cannot reach the session bus: %1</source>
        <translation>nie można połączyć się z magistralą sesji: %1</translation>
    </message>
    <message>
        <source>cannot read the settings store %1: %2</source>
        <translation>nie można odczytać magazynu ustawień %1: %2</translation>
    </message>
    <message>
        <source>Give --remaining or --watch, not both.</source>
        <translation>Podaj --remaining albo --watch, nie oba.</translation>
    </message>
    <message>
        <source>The option &apos;--%1&apos; goes with --remaining or --watch.</source>
        <translation>Opcja „--%1” działa tylko z --remaining lub --watch.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Nieoczekiwany argument „%1”.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Więcej informacji: „%1 --help”.</translation>
    </message>
    <message>
        <source>could not write the output.</source>
        <translation>nie udało się zapisać wyjścia.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --form: give 1, 2, 3 or 4.</source>
        <translation>Błędna wartość „%1” dla --form: podaj 1, 2, 3 lub 4.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --timer: give 0 to 9.</source>
        <translation>Błędna wartość „%1” dla --timer: podaj od 0 do 9.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --repeat: give a rule such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>Błędna wartość „%1” dla --repeat: podaj regułę, np. daily, weekly:fri, monthly, yearly lub every:2w.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --heads-up: give 0 to %2 minutes.</source>
        <translation>Błędna wartość „%1” dla --heads-up: podaj od 0 do %2 minut.</translation>
    </message>
    <message>
        <source>The command &apos;%1&apos; takes no option &apos;%2&apos;.</source>
        <translation>Polecenie „%1” nie przyjmuje opcji „%2”.</translation>
    </message>
    <message>
        <source>Say when: set WHEN.</source>
        <translation>Podaj kiedy: set WHEN.</translation>
    </message>
    <message>
        <source>Say which timer: select N.</source>
        <translation>Podaj który minutnik: select N.</translation>
    </message>
    <message>
        <source>Bad timer &apos;%1&apos;: give 0 to 9.</source>
        <translation>Błędny minutnik „%1”: podaj od 0 do 9.</translation>
    </message>
    <message>
        <source>Bad number of minutes &apos;%1&apos;.</source>
        <translation>Błędna liczba minut „%1”.</translation>
    </message>
    <message>
        <source>%1 takes nothing after it.</source>
        <translation>Po %1 nie może nic następować.</translation>
    </message>
    <message>
        <source>Give a command.</source>
        <translation>Podaj polecenie.</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;.</source>
        <translation>Nieznane polecenie „%1”.</translation>
    </message>
    <message>
        <source>Kestrova needs a desktop: no display was found.</source>
        <translation>Kestrova potrzebuje pulpitu: nie znaleziono ekranu.</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>to nie jest plik</translation>
    </message>
</context>
<context>
    <name>kestrova::CountingLabel</name>
    <message>
        <source>Time left</source>
        <translation>Pozostały czas</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopAlarmNotifier</name>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Wyzeruj</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Drzemka 5 min</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Drzemka</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Odrzuć</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopIntegration</name>
    <message>
        <source>Timers</source>
        <translation>Minutniki</translation>
    </message>
    <message numerus="yes">
        <source>%n alarms while Kestrova was not running</source>
        <translation>
            <numerusform>%n alarm, gdy Kestrova nie działała</numerusform>
            <numerusform>%n alarmy, gdy Kestrova nie działała</numerusform>
            <numerusform>%n alarmów, gdy Kestrova nie działała</numerusform>
        </translation>
    </message>
    <message>
        <source>No timer is counting</source>
        <translation>Żaden minutnik nie odlicza</translation>
    </message>
</context>
<context>
    <name>kestrova::Refusal</name>
    <message>
        <source>Error with update time, enter a value between 0 and 30.</source>
        <translation>Błędny odstęp odświeżania: wpisz wartość od 0 do 30.</translation>
    </message>
    <message>
        <source>Error with custom date, re-enter in the correct format.</source>
        <translation>Błędna data: wpisz ją ponownie w poprawnym formacie.</translation>
    </message>
    <message>
        <source>Error with custom date, maximum 68 years in the future.</source>
        <translation>Błędna data: najwyżej 68 lat w przyszłość.</translation>
    </message>
    <message>
        <source>There is no timer %1: the timers are 0 to 9.</source>
        <translation>Nie ma minutnika %1: minutniki mają numery od 0 do 9.</translation>
    </message>
    <message>
        <source>Error with repeat: %1</source>
        <translation>Błędne powtarzanie: %1</translation>
    </message>
    <message>
        <source>Could not save the settings.</source>
        <translation>Nie udało się zapisać ustawień.</translation>
    </message>
    <message>
        <source>Kestrova is not ready yet.</source>
        <translation>Kestrova nie jest jeszcze gotowa.</translation>
    </message>
    <message>
        <source>The options dialog is open: choose the timer there, or close the dialog and try again.</source>
        <translation>Okno opcji jest otwarte: wybierz w nim minutnik albo zamknij je i spróbuj ponownie.</translation>
    </message>
    <message>
        <source>The running Kestrova did not take the command: %1</source>
        <translation>Działająca Kestrova nie przyjęła polecenia: %1</translation>
    </message>
    <message>
        <source>No running Kestrova answered.</source>
        <translation>Żadna działająca Kestrova nie odpowiedziała.</translation>
    </message>
</context>
<context>
    <name>kestrova::RemainingTime</name>
    <message numerus="yes">
        <source>%n day(s),  </source>
        <translation>
            <numerusform>%n dzień,  </numerusform>
            <numerusform>%n dni,  </numerusform>
            <numerusform>%n dni,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s),  </source>
        <translation>
            <numerusform>%n godzina,  </numerusform>
            <numerusform>%n godziny,  </numerusform>
            <numerusform>%n godzin,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s),  </source>
        <translation>
            <numerusform>%n minuta,  </numerusform>
            <numerusform>%n minuty,  </numerusform>
            <numerusform>%n minut,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)!</source>
        <translation>
            <numerusform>%n sekunda!</numerusform>
            <numerusform>%n sekundy!</numerusform>
            <numerusform>%n sekund!</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrova::SettingsFile</name>
    <message>
        <source>Are you sure?</source>
        <translation>Na pewno?</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Ojej…</translation>
    </message>
    <message>
        <source>Exporting will erase any old data in the file &apos;countdown.kst&apos;.  Are You sure you want to do this?</source>
        <translation>Eksport usunie dotychczasowe dane z pliku „countdown.kst”. Czy na pewno chcesz to zrobić?</translation>
    </message>
    <message>
        <source>Done exporting to file &apos;countdown.kst&apos;, click the Edit Button to edit the file now.</source>
        <translation>Wyeksportowano do pliku „countdown.kst”. Kliknij „Edytuj”, aby od razu go edytować.</translation>
    </message>
    <message>
        <source>Exported!</source>
        <translation>Wyeksportowano!</translation>
    </message>
    <message>
        <source>Importing will overwrite any settings currently in the registry.  Are You sure you want to do this?</source>
        <translation>Import zastąpi wszystkie zapisane ustawienia. Czy na pewno chcesz to zrobić?</translation>
    </message>
    <message>
        <source>Done importing from file &apos;countdown.kst&apos;.</source>
        <translation>Zaimportowano z pliku „countdown.kst”.</translation>
    </message>
    <message>
        <source>Imported!</source>
        <translation>Zaimportowano!</translation>
    </message>
    <message>
        <source>File &apos;coundown.kst&apos; was found in the current directory.  Would you like to load settings from this file?</source>
        <translation>W bieżącym katalogu jest plik „countdown.kst”. Czy wczytać z niego ustawienia?</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist, try exporting some settings first.</source>
        <translation>Plik nie istnieje; najpierw wyeksportuj ustawienia.</translation>
    </message>
    <message>
        <source>Could not write the file &apos;countdown.kst&apos;.</source>
        <translation>Nie udało się zapisać pliku „countdown.kst”.</translation>
    </message>
    <message>
        <source>Could not read the file &apos;countdown.kst&apos;.</source>
        <translation>Nie udało się odczytać pliku „countdown.kst”.</translation>
    </message>
    <message>
        <source>Could not save the settings; none of them were imported.</source>
        <translation>Nie udało się zapisać ustawień; nic nie zaimportowano.</translation>
    </message>
    <message>
        <source>Could not start a text editor for &apos;countdown.kst&apos;.</source>
        <translation>Nie udało się uruchomić edytora tekstu dla „countdown.kst”.</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerControl</name>
    <message>
        <source>&apos;%1&apos; is no rule; give one such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>„%1” nie jest regułą; podaj np. daily, weekly:fri, monthly, yearly lub every:2w.</translation>
    </message>
    <message>
        <source>a heads-up of %1 minutes; give 0 to %2.</source>
        <translation>ostrzeżenie %1 minut wcześniej; podaj od 0 do %2.</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerSchedule</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n dzień</numerusform>
            <numerusform>%n dni</numerusform>
            <numerusform>%n dni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n godzina</numerusform>
            <numerusform>%n godziny</numerusform>
            <numerusform>%n godzin</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuta</numerusform>
            <numerusform>%n minuty</numerusform>
            <numerusform>%n minut</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time left before a target, as in &quot;2 hours 5 minutes left&quot;.</extracomment>
        <translation>zostało %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmAbout</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Informacje o systemie są teraz niedostępne</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>O programie…</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Wersja</translation>
    </message>
    <message>
        <source>Written to answer one question at a glance: how long until the day that matters? Kestrova counts down, and does little else.</source>
        <translation>Napisana, by jednym spojrzeniem odpowiadać na jedno pytanie: ile jeszcze do tego ważnego dnia? Kestrova odlicza i niewiele więcej.</translation>
    </message>
    <message>
        <source>Tick, the alarm clock who keeps Kestrova&apos;s time, says hello.</source>
        <translation>Tik, budzik, który pilnuje czasu Kestrovy, przesyła pozdrowienia.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>Informacje o &amp;systemie…</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number, as in &quot;Version 1.5.7&quot;.</extracomment>
        <translation>Wersja %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmCountdown</name>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Wyzeruj</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Konfiguruj</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>System Tray Popup</source>
        <translation>Menu zasobnika systemowego</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Otwórz…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>Configure...</source>
        <translation>Konfiguruj…</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>O programie…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Zakończ</translation>
    </message>
</context>
<context>
    <name>kestrova::frmOptions</name>
    <message>
        <source>Repeat:</source>
        <translation>Powtarzaj:</translation>
    </message>
    <message>
        <source>Heads-up:</source>
        <translation>Przypomnienie:</translation>
    </message>
    <message>
        <source>Heads-up (minutes):</source>
        <translation>Przypomnienie (minuty):</translation>
    </message>
    <message>
        <source>When the target comes back: never, daily, weekly (or weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 puts Feb 29 on Mar 1 in other years), every:3d or every:2w. Choose one or type one.</source>
        <translation>Kiedy cel wraca: never, daily, weekly (lub weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 przenosi 29 lutego na 1 marca w innych latach), every:3d lub every:2w. Wybierz lub wpisz.</translation>
    </message>
    <message>
        <source>A notification this many minutes before the target, 1 to 1440; none for no heads-up.</source>
        <translation>Powiadomienie tyle minut przed celem, od 1 do 1440; none, aby go nie było.</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Błąd!</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Ojej…</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>Titlebar Text:</source>
        <translation>Pasek tytułu:</translation>
    </message>
    <message>
        <source>Form titlebar text.  Max 255 characters.</source>
        <translation>Tekst na pasku tytułu okna. Najwyżej 255 znaków.</translation>
    </message>
    <message>
        <source>Form Title:</source>
        <translation>Nagłówek:</translation>
    </message>
    <message>
        <source>Form title text.  Max 255 characters.</source>
        <translation>Nagłówek widoczny w oknie. Najwyżej 255 znaków.</translation>
    </message>
    <message>
        <source>Custom Date:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>A date, in the format of MM/DD/YYYY hh:mm:ss AM, or a time from now: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</source>
        <translation>Data w formacie MM/DD/YYYY hh:mm:ss AM albo czas od teraz: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</translation>
    </message>
    <message>
        <source>Alarm Message:</source>
        <translation>Tekst alarmu:</translation>
    </message>
    <message>
        <source>Celebration text for when it hits zero.  Max 255 characters.</source>
        <translation>Radosny tekst na chwilę, gdy licznik dojdzie do zera. Najwyżej 255 znaków.</translation>
    </message>
    <message>
        <source>Update Interval (s):</source>
        <translation>Odświeżanie (s):</translation>
    </message>
    <message>
        <source>A number of seconds between countdown updates.  0 to 30 seconds.</source>
        <translation>Liczba sekund między odświeżeniami licznika, od 0 do 30.</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>&amp;Domyślne</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Anuluj</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Za&amp;stosuj</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Eksportuj</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>Edy&amp;tuj</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importuj</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opcje:</translation>
    </message>
    <message>
        <source>Pick a timer, any timer.</source>
        <translation>Wybierz minutnik, dowolny.</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Minutnik</translation>
    </message>
    <message>
        <source>Start in tray? </source>
        <translation>Start w zasobniku? </translation>
    </message>
    <message>
        <source>Changed outside: %1</source>
        <translation>Zmieniono z zewnątrz: %1</translation>
    </message>
    <message>
        <source>The target was set to %1 outside this dialog. Apply or OK saves the date typed here instead.</source>
        <translation>Poza tym oknem ustawiono cel na %1. „Zastosuj” lub „OK” zapisze zamiast tego datę wpisaną tutaj.</translation>
    </message>
</context>
</TS>
