<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>kestrova::CommandLine</name>
    <message>
        <source>%1 is missing</source>
        <translation>%1 non c’è</translation>
    </message>
    <message>
        <source>cannot reach the session bus: %1</source>
        <translation>impossibile raggiungere il bus di sessione: %1</translation>
    </message>
    <message>
        <source>cannot read the settings store %1: %2</source>
        <translation>impossibile leggere l’archivio delle impostazioni %1: %2</translation>
    </message>
    <message>
        <source>Give --remaining or --watch, not both.</source>
        <translation>Indicare --remaining o --watch, non entrambi.</translation>
    </message>
    <message>
        <source>The option &apos;--%1&apos; goes with --remaining or --watch.</source>
        <translation>L’opzione «--%1» va con --remaining o --watch.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argomento inatteso «%1».</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Provare «%1 --help» per maggiori informazioni.</translation>
    </message>
    <message>
        <source>could not write the output.</source>
        <translation>impossibile scrivere l’output.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --form: give 1, 2, 3 or 4.</source>
        <translation>Valore «%1» errato per --form: indicare 1, 2, 3 o 4.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --timer: give 0 to 9.</source>
        <translation>Valore «%1» errato per --timer: indicare da 0 a 9.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --repeat: give a rule such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>Valore «%1» errato per --repeat: indicare una regola come daily, weekly:fri, monthly, yearly o every:2w.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --heads-up: give 0 to %2 minutes.</source>
        <translation>Valore «%1» errato per --heads-up: indicare da 0 a %2 minuti.</translation>
    </message>
    <message>
        <source>The command &apos;%1&apos; takes no option &apos;%2&apos;.</source>
        <translation>Il comando «%1» non accetta l’opzione «%2».</translation>
    </message>
    <message>
        <source>Say when: set WHEN.</source>
        <translation>Dire quando: set WHEN.</translation>
    </message>
    <message>
        <source>Say which timer: select N.</source>
        <translation>Dire quale timer: select N.</translation>
    </message>
    <message>
        <source>Bad timer &apos;%1&apos;: give 0 to 9.</source>
        <translation>Timer «%1» errato: indicare da 0 a 9.</translation>
    </message>
    <message>
        <source>Bad number of minutes &apos;%1&apos;.</source>
        <translation>Numero di minuti «%1» errato.</translation>
    </message>
    <message>
        <source>%1 takes nothing after it.</source>
        <translation>%1 non accetta nulla dopo di sé.</translation>
    </message>
    <message>
        <source>Give a command.</source>
        <translation>Indicare un comando.</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;.</source>
        <translation>Comando sconosciuto «%1».</translation>
    </message>
    <message>
        <source>Kestrova needs a desktop: no display was found.</source>
        <translation>Kestrova ha bisogno di un desktop: nessuno schermo trovato.</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>non è un file</translation>
    </message>
</context>
<context>
    <name>kestrova::CountingLabel</name>
    <message>
        <source>Time left</source>
        <translation>Tempo rimanente</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopAlarmNotifier</name>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Azzera</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Posticipa di 5 min</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Posticipa</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignora</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopIntegration</name>
    <message>
        <source>Timers</source>
        <translation>Timer attivi</translation>
    </message>
    <message numerus="yes">
        <source>%n alarms while Kestrova was not running</source>
        <translation>
            <numerusform>%n allarme mentre Kestrova non era in esecuzione</numerusform>
            <numerusform>%n allarmi mentre Kestrova non era in esecuzione</numerusform>
        </translation>
    </message>
    <message>
        <source>No timer is counting</source>
        <translation>Nessun timer in corso</translation>
    </message>
</context>
<context>
    <name>kestrova::Refusal</name>
    <message>
        <source>Error with update time, enter a value between 0 and 30.</source>
        <translation>Intervallo di aggiornamento errato: inserire un valore tra 0 e 30.</translation>
    </message>
    <message>
        <source>Error with custom date, re-enter in the correct format.</source>
        <translation>Data errata: inserirla di nuovo nel formato corretto.</translation>
    </message>
    <message>
        <source>Error with custom date, maximum 68 years in the future.</source>
        <translation>Data errata: al massimo 68 anni nel futuro.</translation>
    </message>
    <message>
        <source>There is no timer %1: the timers are 0 to 9.</source>
        <translation>Il timer %1 non esiste: i timer vanno da 0 a 9.</translation>
    </message>
    <message>
        <source>Error with repeat: %1</source>
        <translation>Ripetizione errata: %1</translation>
    </message>
    <message>
        <source>Could not save the settings.</source>
        <translation>Impossibile salvare le impostazioni.</translation>
    </message>
    <message>
        <source>Kestrova is not ready yet.</source>
        <translation>Kestrova non è ancora pronto.</translation>
    </message>
    <message>
        <source>The options dialog is open: choose the timer there, or close the dialog and try again.</source>
        <translation>La finestra delle opzioni è aperta: scegliere lì il timer, oppure chiuderla e riprovare.</translation>
    </message>
    <message>
        <source>The running Kestrova did not take the command: %1</source>
        <translation>Il Kestrova in esecuzione non ha accettato il comando: %1</translation>
    </message>
    <message>
        <source>No running Kestrova answered.</source>
        <translation>Nessun Kestrova in esecuzione ha risposto.</translation>
    </message>
</context>
<context>
    <name>kestrova::RemainingTime</name>
    <message numerus="yes">
        <source>%n day(s),  </source>
        <translation>
            <numerusform>%n giorno,  </numerusform>
            <numerusform>%n giorni,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s),  </source>
        <translation>
            <numerusform>%n ora,  </numerusform>
            <numerusform>%n ore,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s),  </source>
        <translation>
            <numerusform>%n minuto,  </numerusform>
            <numerusform>%n minuti,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)!</source>
        <translation>
            <numerusform>%n secondo!</numerusform>
            <numerusform>%n secondi!</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrova::SettingsFile</name>
    <message>
        <source>Are you sure?</source>
        <translation>Confermare?</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Ops…</translation>
    </message>
    <message>
        <source>Exporting will erase any old data in the file &apos;countdown.kst&apos;.  Are You sure you want to do this?</source>
        <translation>L’esportazione cancellerà i vecchi dati nel file «countdown.kst». Procedere davvero?</translation>
    </message>
    <message>
        <source>Done exporting to file &apos;countdown.kst&apos;, click the Edit Button to edit the file now.</source>
        <translation>Esportazione in «countdown.kst» completata. Fare clic su «Modifica» per modificare subito il file.</translation>
    </message>
    <message>
        <source>Exported!</source>
        <translation>Esportato!</translation>
    </message>
    <message>
        <source>Importing will overwrite any settings currently in the registry.  Are You sure you want to do this?</source>
        <translation>L’importazione sovrascriverà tutte le impostazioni salvate. Procedere davvero?</translation>
    </message>
    <message>
        <source>Done importing from file &apos;countdown.kst&apos;.</source>
        <translation>Importazione da «countdown.kst» completata.</translation>
    </message>
    <message>
        <source>Imported!</source>
        <translation>Importato!</translation>
    </message>
    <message>
        <source>File &apos;coundown.kst&apos; was found in the current directory.  Would you like to load settings from this file?</source>
        <translation>Nella cartella corrente c’è il file «countdown.kst». Caricare le impostazioni da questo file?</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist, try exporting some settings first.</source>
        <translation>Il file non esiste: esportare prima delle impostazioni.</translation>
    </message>
    <message>
        <source>Could not write the file &apos;countdown.kst&apos;.</source>
        <translation>Impossibile scrivere il file «countdown.kst».</translation>
    </message>
    <message>
        <source>Could not read the file &apos;countdown.kst&apos;.</source>
        <translation>Impossibile leggere il file «countdown.kst».</translation>
    </message>
    <message>
        <source>Could not save the settings; none of them were imported.</source>
        <translation>Impossibile salvare le impostazioni; nessuna è stata importata.</translation>
    </message>
    <message>
        <source>Could not start a text editor for &apos;countdown.kst&apos;.</source>
        <translation>Impossibile avviare un editor di testo per «countdown.kst».</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerControl</name>
    <message>
        <source>&apos;%1&apos; is no rule; give one such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>«%1» non è una regola; indicarne una come daily, weekly:fri, monthly, yearly o every:2w.</translation>
    </message>
    <message>
        <source>a heads-up of %1 minutes; give 0 to %2.</source>
        <translation>un preavviso di %1 minuti; indicare da 0 a %2.</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerSchedule</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n giorno</numerusform>
            <numerusform>%n giorni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n ora</numerusform>
            <numerusform>%n ore</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minuti</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time left before a target, as in &quot;2 hours 5 minutes left&quot;.</extracomment>
        <translation>mancano %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmAbout</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Le informazioni di sistema non sono disponibili al momento</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Informazioni…</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Written to answer one question at a glance: how long until the day that matters? Kestrova counts down, and does little else.</source>
        <translation>Nato per rispondere a colpo d’occhio a una sola domanda: quanto manca al giorno che conta? Kestrova fa il conto alla rovescia, e poco altro.</translation>
    </message>
    <message>
        <source>Tick, the alarm clock who keeps Kestrova&apos;s time, says hello.</source>
        <translation>Tic, la sveglia che tiene il tempo di Kestrova, vi saluta.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>Informazioni di &amp;sistema…</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number, as in &quot;Version 1.5.7&quot;.</extracomment>
        <translation>Versione %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmCountdown</name>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Azzera</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Configura</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>System Tray Popup</source>
        <translation>Menu dell’area di notifica</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Apri…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Configure...</source>
        <translation>Configura…</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Informazioni…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>kestrova::frmOptions</name>
    <message>
        <source>Repeat:</source>
        <translation>Ripeti:</translation>
    </message>
    <message>
        <source>Heads-up:</source>
        <translation>Preavviso:</translation>
    </message>
    <message>
        <source>Heads-up (minutes):</source>
        <translation>Preavviso (minuti):</translation>
    </message>
    <message>
        <source>When the target comes back: never, daily, weekly (or weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 puts Feb 29 on Mar 1 in other years), every:3d or every:2w. Choose one or type one.</source>
        <translation>Quando torna l&apos;obiettivo: never, daily, weekly (o weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 sposta il 29 febbraio al 1º marzo negli altri anni), every:3d o every:2w. Sceglierne una o scriverla.</translation>
    </message>
    <message>
        <source>A notification this many minutes before the target, 1 to 1440; none for no heads-up.</source>
        <translation>Una notifica tanti minuti prima dell&apos;obiettivo, da 1 a 1440; none per nessun preavviso.</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Errore!</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Ops…</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Titlebar Text:</source>
        <translation>Barra del titolo:</translation>
    </message>
    <message>
        <source>Form titlebar text.  Max 255 characters.</source>
        <translation>Testo della barra del titolo. Al massimo 255 caratteri.</translation>
    </message>
    <message>
        <source>Form Title:</source>
        <translation>Titolo:</translation>
    </message>
    <message>
        <source>Form title text.  Max 255 characters.</source>
        <translation>Titolo mostrato nella finestra. Al massimo 255 caratteri.</translation>
    </message>
    <message>
        <source>Custom Date:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>A date, in the format of MM/DD/YYYY hh:mm:ss AM, or a time from now: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</source>
        <translation>Una data nel formato MM/DD/YYYY hh:mm:ss AM, oppure un tempo da adesso: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</translation>
    </message>
    <message>
        <source>Alarm Message:</source>
        <translation>Messaggio d’allarme:</translation>
    </message>
    <message>
        <source>Celebration text for when it hits zero.  Max 255 characters.</source>
        <translation>Il testo di festa quando si arriva a zero. Al massimo 255 caratteri.</translation>
    </message>
    <message>
        <source>Update Interval (s):</source>
        <translation>Aggiornamento (s):</translation>
    </message>
    <message>
        <source>A number of seconds between countdown updates.  0 to 30 seconds.</source>
        <translation>Secondi tra due aggiornamenti del conto alla rovescia, da 0 a 30.</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>&amp;Predefiniti</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Appli&amp;ca</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Esporta</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importa</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opzioni:</translation>
    </message>
    <message>
        <source>Pick a timer, any timer.</source>
        <translation>Scegliere un timer, uno qualsiasi.</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Start in tray? </source>
        <translation>Avvia nel vassoio? </translation>
    </message>
    <message>
        <source>Changed outside: %1</source>
        <translation>Cambiato altrove: %1</translation>
    </message>
    <message>
        <source>The target was set to %1 outside this dialog. Apply or OK saves the date typed here instead.</source>
        <translation>La scadenza è stata impostata a %1 fuori da questa finestra. «Applica» o «OK» salva invece la data scritta qui.</translation>
    </message>
</context>
</TS>
