<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>kestrova::CommandLine</name>
    <message>
        <source>%1 is missing</source>
        <translation>falta %1</translation>
    </message>
    <message>
        <source>cannot reach the session bus: %1</source>
        <translation>no se puede acceder al bus de sesión: %1</translation>
    </message>
    <message>
        <source>cannot read the settings store %1: %2</source>
        <translation>no se puede leer el almacén de configuración %1: %2</translation>
    </message>
    <message>
        <source>Give --remaining or --watch, not both.</source>
        <translation>Indique --remaining o --watch, no ambos.</translation>
    </message>
    <message>
        <source>The option &apos;--%1&apos; goes with --remaining or --watch.</source>
        <translation>La opción «--%1» va con --remaining o --watch.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado «%1».</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Pruebe «%1 --help» para más información.</translation>
    </message>
    <message>
        <source>could not write the output.</source>
        <translation>no se pudo escribir la salida.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --form: give 1, 2, 3 or 4.</source>
        <translation>Valor «%1» incorrecto para --form: indique 1, 2, 3 o 4.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --timer: give 0 to 9.</source>
        <translation>Valor «%1» incorrecto para --timer: indique de 0 a 9.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --repeat: give a rule such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>Valor «%1» incorrecto para --repeat: indique una regla como daily, weekly:fri, monthly, yearly o every:2w.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --heads-up: give 0 to %2 minutes.</source>
        <translation>Valor «%1» incorrecto para --heads-up: indique de 0 a %2 minutos.</translation>
    </message>
    <message>
        <source>The command &apos;%1&apos; takes no option &apos;%2&apos;.</source>
        <translation>La orden «%1» no admite la opción «%2».</translation>
    </message>
    <message>
        <source>Say when: set WHEN.</source>
        <translation>Diga cuándo: set WHEN.</translation>
    </message>
    <message>
        <source>Say which timer: select N.</source>
        <translation>Diga qué temporizador: select N.</translation>
    </message>
    <message>
        <source>Bad timer &apos;%1&apos;: give 0 to 9.</source>
        <translation>Temporizador «%1» incorrecto: indique de 0 a 9.</translation>
    </message>
    <message>
        <source>Bad number of minutes &apos;%1&apos;.</source>
        <translation>Número de minutos «%1» incorrecto.</translation>
    </message>
    <message>
        <source>%1 takes nothing after it.</source>
        <translation>%1 no admite nada detrás.</translation>
    </message>
    <message>
        <source>Give a command.</source>
        <translation>Indique una orden.</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;.</source>
        <translation>Orden desconocida «%1».</translation>
    </message>
    <message>
        <source>Kestrova needs a desktop: no display was found.</source>
        <translation>Kestrova necesita un escritorio: no se encontró ninguna pantalla.</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>no es un archivo</translation>
    </message>
</context>
<context>
    <name>kestrova::CountingLabel</name>
    <message>
        <source>Time left</source>
        <translation>Tiempo restante</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopAlarmNotifier</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Posponer 5 min</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Posponer</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopIntegration</name>
    <message>
        <source>Timers</source>
        <translation>Temporizadores</translation>
    </message>
    <message numerus="yes">
        <source>%n alarms while Kestrova was not running</source>
        <translation>
            <numerusform>%n alarma mientras Kestrova no estaba en marcha</numerusform>
            <numerusform>%n alarmas mientras Kestrova no estaba en marcha</numerusform>
        </translation>
    </message>
    <message>
        <source>No timer is counting</source>
        <translation>Ningún temporizador en marcha</translation>
    </message>
</context>
<context>
    <name>kestrova::Refusal</name>
    <message>
        <source>Error with update time, enter a value between 0 and 30.</source>
        <translation>Intervalo de actualización incorrecto: introduzca un valor entre 0 y 30.</translation>
    </message>
    <message>
        <source>Error with custom date, re-enter in the correct format.</source>
        <translation>Fecha incorrecta: vuelva a introducirla en el formato correcto.</translation>
    </message>
    <message>
        <source>Error with custom date, maximum 68 years in the future.</source>
        <translation>Fecha incorrecta: como máximo 68 años en el futuro.</translation>
    </message>
    <message>
        <source>There is no timer %1: the timers are 0 to 9.</source>
        <translation>No existe el temporizador %1: los temporizadores van del 0 al 9.</translation>
    </message>
    <message>
        <source>Error with repeat: %1</source>
        <translation>Repetición incorrecta: %1</translation>
    </message>
    <message>
        <source>Could not save the settings.</source>
        <translation>No se pudo guardar la configuración.</translation>
    </message>
    <message>
        <source>Kestrova is not ready yet.</source>
        <translation>Kestrova todavía no está listo.</translation>
    </message>
    <message>
        <source>The options dialog is open: choose the timer there, or close the dialog and try again.</source>
        <translation>La ventana de opciones está abierta: elija allí el temporizador o ciérrela y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The running Kestrova did not take the command: %1</source>
        <translation>El Kestrova en ejecución no aceptó la orden: %1</translation>
    </message>
    <message>
        <source>No running Kestrova answered.</source>
        <translation>Ningún Kestrova en ejecución respondió.</translation>
    </message>
</context>
<context>
    <name>kestrova::RemainingTime</name>
    <message numerus="yes">
        <source>%n day(s),  </source>
        <translation>
            <numerusform>%n día,  </numerusform>
            <numerusform>%n días,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s),  </source>
        <translation>
            <numerusform>%n hora,  </numerusform>
            <numerusform>%n horas,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s),  </source>
        <translation>
            <numerusform>%n minuto,  </numerusform>
            <numerusform>%n minutos,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)!</source>
        <translation>
            <numerusform>%n segundo</numerusform>
            <numerusform>%n segundos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrova::SettingsFile</name>
    <message>
        <source>Are you sure?</source>
        <translation>¿Está seguro?</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Vaya…</translation>
    </message>
    <message>
        <source>Exporting will erase any old data in the file &apos;countdown.kst&apos;.  Are You sure you want to do this?</source>
        <translation>Al exportar se borrarán los datos anteriores del archivo «countdown.kst». ¿Seguro que quiere hacerlo?</translation>
    </message>
    <message>
        <source>Done exporting to file &apos;countdown.kst&apos;, click the Edit Button to edit the file now.</source>
        <translation>Exportación a «countdown.kst» terminada. Pulse «Editar» para editar el archivo ahora.</translation>
    </message>
    <message>
        <source>Exported!</source>
        <translation>¡Exportado!</translation>
    </message>
    <message>
        <source>Importing will overwrite any settings currently in the registry.  Are You sure you want to do this?</source>
        <translation>Al importar se sobrescribirá toda la configuración guardada. ¿Seguro que quiere hacerlo?</translation>
    </message>
    <message>
        <source>Done importing from file &apos;countdown.kst&apos;.</source>
        <translation>Importación desde «countdown.kst» terminada.</translation>
    </message>
    <message>
        <source>Imported!</source>
        <translation>¡Importado!</translation>
    </message>
    <message>
        <source>File &apos;coundown.kst&apos; was found in the current directory.  Would you like to load settings from this file?</source>
        <translation>Se encontró el archivo «countdown.kst» en la carpeta actual. ¿Quiere cargar la configuración desde él?</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist, try exporting some settings first.</source>
        <translation>El archivo no existe; exporte antes alguna configuración.</translation>
    </message>
    <message>
        <source>Could not write the file &apos;countdown.kst&apos;.</source>
        <translation>No se pudo escribir el archivo «countdown.kst».</translation>
    </message>
    <message>
        <source>Could not read the file &apos;countdown.kst&apos;.</source>
        <translation>No se pudo leer el archivo «countdown.kst».</translation>
    </message>
    <message>
        <source>Could not save the settings; none of them were imported.</source>
        <translation>No se pudo guardar la configuración; no se importó nada.</translation>
    </message>
    <message>
        <source>Could not start a text editor for &apos;countdown.kst&apos;.</source>
        <translation>No se pudo abrir un editor de texto para «countdown.kst».</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerControl</name>
    <message>
        <source>&apos;%1&apos; is no rule; give one such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>«%1» no es una regla; indique una como daily, weekly:fri, monthly, yearly o every:2w.</translation>
    </message>
    <message>
        <source>a heads-up of %1 minutes; give 0 to %2.</source>
        <translation>un aviso previo de %1 minutos; indique de 0 a %2.</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerSchedule</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hora</numerusform>
            <numerusform>%n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time left before a target, as in &quot;2 hours 5 minutes left&quot;.</extracomment>
        <translation>faltan %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmAbout</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>La información del sistema no está disponible en este momento</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Acerca de…</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Written to answer one question at a glance: how long until the day that matters? Kestrova counts down, and does little else.</source>
        <translation>Creado para responder de un vistazo a una sola pregunta: ¿cuánto falta para el día importante? Kestrova hace la cuenta atrás y poco más.</translation>
    </message>
    <message>
        <source>Tick, the alarm clock who keeps Kestrova&apos;s time, says hello.</source>
        <translation>Tic, el despertador que lleva la hora de Kestrova, le saluda.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>Información del &amp;sistema…</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number, as in &quot;Version 1.5.7&quot;.</extracomment>
        <translation>Versión %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmCountdown</name>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Restablecer</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Configurar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>System Tray Popup</source>
        <translation>Menú de la bandeja del sistema</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Abrir…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Configure...</source>
        <translation>Configurar…</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Acerca de…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>kestrova::frmOptions</name>
    <message>
        <source>Repeat:</source>
        <translation>Repetir:</translation>
    </message>
    <message>
        <source>Heads-up:</source>
        <translation>Aviso previo:</translation>
    </message>
    <message>
        <source>Heads-up (minutes):</source>
        <translation>Aviso previo (minutos):</translation>
    </message>
    <message>
        <source>When the target comes back: never, daily, weekly (or weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 puts Feb 29 on Mar 1 in other years), every:3d or every:2w. Choose one or type one.</source>
        <translation>Cuándo vuelve el objetivo: never, daily, weekly (o weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 pone el 29 de febrero el 1 de marzo en los demás años), every:3d o every:2w. Elija una o escríbala.</translation>
    </message>
    <message>
        <source>A notification this many minutes before the target, 1 to 1440; none for no heads-up.</source>
        <translation>Una notificación tantos minutos antes del objetivo, de 1 a 1440; none para ningún aviso.</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>¡Error!</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Vaya…</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Titlebar Text:</source>
        <translation>Texto del título:</translation>
    </message>
    <message>
        <source>Form titlebar text.  Max 255 characters.</source>
        <translation>Texto de la barra de título de la ventana. Máximo 255 caracteres.</translation>
    </message>
    <message>
        <source>Form Title:</source>
        <translation>Encabezado:</translation>
    </message>
    <message>
        <source>Form title text.  Max 255 characters.</source>
        <translation>Encabezado que muestra la ventana. Máximo 255 caracteres.</translation>
    </message>
    <message>
        <source>Custom Date:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>A date, in the format of MM/DD/YYYY hh:mm:ss AM, or a time from now: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</source>
        <translation>Una fecha en el formato MM/DD/YYYY hh:mm:ss AM o un tiempo a partir de ahora: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</translation>
    </message>
    <message>
        <source>Alarm Message:</source>
        <translation>Mensaje de alarma:</translation>
    </message>
    <message>
        <source>Celebration text for when it hits zero.  Max 255 characters.</source>
        <translation>El texto de celebración al llegar a cero. Máximo 255 caracteres.</translation>
    </message>
    <message>
        <source>Update Interval (s):</source>
        <translation>Actualización (s):</translation>
    </message>
    <message>
        <source>A number of seconds between countdown updates.  0 to 30 seconds.</source>
        <translation>Segundos entre dos actualizaciones de la cuenta atrás, de 0 a 30.</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>Por &amp;defecto</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>A&amp;plicar</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportar</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>Ed&amp;itar</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>I&amp;mportar</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>Pick a timer, any timer.</source>
        <translation>Elija un temporizador, el que quiera.</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Temporizador</translation>
    </message>
    <message>
        <source>Start in tray? </source>
        <translation>¿Iniciar en la bandeja? </translation>
    </message>
    <message>
        <source>Changed outside: %1</source>
        <translation>Cambiado fuera: %1</translation>
    </message>
    <message>
        <source>The target was set to %1 outside this dialog. Apply or OK saves the date typed here instead.</source>
        <translation>La fecha objetivo se cambió a %1 fuera de esta ventana. «Aplicar» o «Aceptar» guarda en su lugar la fecha escrita aquí.</translation>
    </message>
</context>
</TS>
